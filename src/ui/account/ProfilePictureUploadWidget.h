#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Texture.h"

#include <filesystem>

namespace glimmer {

/// Lets the player pick a photo on the device, crop it and upload it as their profile picture.
class ProfilePictureUploadWidget final : public Behaviour {
public:
    void Begin() { WrapErrors(PickAndUploadImage()); }

    /// True once a file was picked, even if the player had to be told that it could not be used.
    Task<bool> PickAndUploadImage();

    /// Uploads noise, to try the cropper and the service where there is no file picker.
    static Task<bool> ProcessAndUploadEditor();

    /// Called whenever `PickAndUploadImage` answers true.
    std::function<void()> OnProfilePictureSet;

private:
    static Task<std::filesystem::path> PickImage();
    static Task<bool> PermissionCheck();
    static Task<bool> ProcessAndUpload(std::filesystem::path path);
    static Texture LoadImage(const std::filesystem::path& path);
    static Task<bool> CropAndUpload(Texture image);
    static Task<Texture> CropImage(Texture image);
    static Task<bool> UploadImage(Texture image);
};

} // namespace glimmer
