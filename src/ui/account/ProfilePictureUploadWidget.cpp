/*
 * Takes a picture from the device to the player's profile in steps: ask for permission, pick a
 * file, decode it, crop it, upload it. A step that fails hands on an empty path, an empty texture
 * or false, so the later steps are skipped and no exception is needed to stop the chain. The
 * public entry turns a failure after picking into an alert. A second entry feeds generated noise
 * into the same crop and upload steps.
 */
#include "ui/account/ProfilePictureUploadWidget.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/GameFile.h"
#include "common/Random.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "engine/scene/Window.h"
#include "platform/pictures/FilePicker.h"
#include "platform/pictures/ImageCropper.h"
#include "services/social/SocialManager.h"
#include "ui/account/AccountFlows.h"
#include "ui/dialogs/AlertDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ProfilePictureUploadWidget"};

constexpr int PictureSide = 256;

Texture Noise(Vector2 size) {
    const int width = static_cast<int>(size.X);
    const int height = static_cast<int>(size.Y);
    const auto channel = [] { return Random::Shared().NextFloat(0, 1); };
    std::vector<Color> pixels(static_cast<std::size_t>(width * height));
    std::ranges::generate(pixels, [&channel] { return Color{channel(), channel(), channel()}; });
    return Texture::FromPixels(width, height, pixels);
}

} // namespace

GLIMMER_SCRIPT(ProfilePictureUploadWidget);

Task<bool> ProfilePictureUploadWidget::PickAndUploadImage() {
    const std::filesystem::path path = co_await PickImage();
    // An empty path covers a refused permission as well as a picker that gave no file. Neither
    // shows the failure alert or calls the callback.
    if (path.empty()) {
        co_return false;
    }
    if (!co_await ProcessAndUpload(path)) {
        co_await AlertDialog::Display(Loc::alize("alert_generic_error_header"),
                                      Loc::alize("alert_profile_picture_failed"));
    }
    // Reached after a failed upload too, once the player has closed the alert, because the answer
    // tells that a file was picked and not that it was accepted.
    if (OnProfilePictureSet) {
        OnProfilePictureSet();
    }
    co_return true;
}

Task<std::filesystem::path> ProfilePictureUploadWidget::PickImage() {
    if (!co_await PermissionCheck()) {
        co_return {};
    }
    // The callback captures a copy of this promise, and completing that copy is what ends the wait
    // below.
    const Promise<std::filesystem::path> picked;
    const FilePermission permission =
        FilePicker::Current().PickFile("image/*", [picked](std::filesystem::path path) { picked.SetResult(path); });
    // Checked before the wait: without permission there may be no pick to complete the promise,
    // and the wait would not end.
    if (permission != FilePermission::Granted) {
        Log.Error("The file picker's permission is {}", permission == FilePermission::Denied ? "Denied" : "ShouldAsk");
        co_return {};
    }
    const std::filesystem::path path = co_await picked.GetTask();
    Log.Info("Picked: {}", path.string());
    co_return path;
}

Task<bool> ProfilePictureUploadWidget::PermissionCheck() {
    // A permission that is already settled is answered without a dialog. Just the undecided case
    // explains the reason first and then asks the system.
    if (const FilePermission permission = FilePicker::Current().CheckPermission();
        permission != FilePermission::ShouldAsk) {
        co_return permission == FilePermission::Granted;
    }
    co_await AlertDialog::Display(Loc::alize("permission_needed_header"),
                                  Loc::alize("permission_needed_body_profile_picture"));
    co_return FilePicker::Current().RequestPermission() == FilePermission::Granted;
}

Task<bool> ProfilePictureUploadWidget::ProcessAndUpload(std::filesystem::path path) {
    const Texture image = LoadImage(path);
    // This is not a coroutine, so both branches must be tasks, and the failure is wrapped in a
    // completed one. The texture is passed by value because the local one is gone when this
    // returns.
    return image ? CropAndUpload(image) : CompletedTask(false);
}

Task<bool> ProfilePictureUploadWidget::ProcessAndUploadEditor() {
    // The noise has the size of the window, so a window of 1920 by 1080 gives 2,073,600 random
    // pixels to crop.
    return CropAndUpload(Noise(Window::Size()));
}

Texture ProfilePictureUploadWidget::LoadImage(const std::filesystem::path& path) {
    if (path.empty()) {
        Log.Error("path is empty");
        return {};
    }
    // A file that cannot be read ends as an empty texture, just like one that cannot be decoded,
    // so callers have a single failure to test for.
    try {
        const Texture image = Texture::Decode(GameFile::ReadAllBytes(path));
        if (!image) {
            Log.Error("LoadImage failed");
        }
        return image;
    } catch (const std::system_error&) {
        Log.Error("bytes null");
        return {};
    }
}

Task<bool> ProfilePictureUploadWidget::CropAndUpload(Texture image) {
    const Texture cropped = co_await CropImage(std::move(image));
    // The `&&` stops at an empty texture, so a failed crop uploads nothing.
    co_return cropped&& co_await UploadImage(cropped);
}

Task<Texture> ProfilePictureUploadWidget::CropImage(Texture image) {
    // The lambda may refer to `image` because the parameter lives in the coroutine's frame, which
    // stays until the cropper has answered.
    const Texture cropped = co_await CallbackWrapper::Await<Texture>([&image](auto onDone) {
        ImageCropper::Show(image, {.Side = PictureSide, .OvalSelection = true, .ImageBackground = {1, 1, 1, 1}},
                           onDone);
    });
    if (!cropped) {
        Log.Error("Crop failed");
    }
    co_return cropped;
}

Task<bool> ProfilePictureUploadWidget::UploadImage(Texture image) {
    const bool uploaded = co_await AccountFlows::WhileLoading(Loc::alize("profile_picture_loading_title"), [&image] {
        return ServiceLocator::Social->UploadCustomProfilePicture(image);
    });
    if (!uploaded) {
        Log.Error("Upload failed");
    }
    co_return uploaded;
}

} // namespace glimmer
