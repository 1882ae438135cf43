#pragma once

#include "platform/Device.h"

namespace glimmer {

/// A desktop posing as a phone. Its ids live in the data folder, so two folders are two devices.
class DesktopDevice : public Device {
public:
    std::string HostPlatform() override;
    std::string UniqueId() override;
    std::string Model() override;
    std::string OperatingSystem() override;
    int AndroidVersion() override;
    int ProcessorCount() override;
    int SystemMemoryMegabytes() override;
    std::string Language() override;
    std::string Region() override;
    std::string LanguageId() override;
    std::string SystemLanguage() override;
    std::string AdvertisingId() override;
    bool RequestAdvertisingId(AdvertisingIdCallback callback) override;
    void RequestAppSetId(std::function<void(std::string)> onSuccess) override;
};

} // namespace glimmer
