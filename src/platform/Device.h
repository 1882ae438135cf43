#pragma once

#include <functional>
#include <memory>
#include <string>

namespace glimmer {

/// What the phone tells about itself.
class Device {
public:
    /// The desktop's stand-in, unless another has been installed.
    static Device& Current();

    /// Null goes back to the stand-in.
    static void Install(std::shared_ptr<Device> device);

    virtual ~Device() = default;

    /// The name by which the services know the platform.
    virtual std::string PlatformName() { return "Android"; }
    /// The platform that the game truly runs on, as a person names it: "Android", or a desktop's system, such as
    /// "Linux".
    virtual std::string HostPlatform() { return PlatformName(); }
    virtual std::string UniqueId() = 0;
    virtual std::string Model() = 0;
    virtual std::string OperatingSystem() = 0;
    /// The platform's SDK level.
    virtual int AndroidVersion() = 0;
    virtual int ProcessorCount() = 0;
    virtual int SystemMemoryMegabytes() = 0;
    // 0 on a device that does not tell.
    virtual int GraphicsMemoryMegabytes() { return 0; }
    virtual int ProcessorMegahertz() { return 0; }

    /// "zh"
    virtual std::string Language() = 0;
    /// "TW"
    virtual std::string Region() = 0;
    /// "zh_TW", or empty.
    virtual std::string LanguageId() = 0;
    /// The language by its English name: "German", "Chinese Traditional".
    virtual std::string SystemLanguage() = 0;

    /// Throws when the advertising service cannot be reached.
    virtual std::string AdvertisingId() = 0;

    /// `error` is empty on success.
    using AdvertisingIdCallback = std::function<void(std::string id, bool trackingEnabled, std::string error)>;

    /// False when the device has no such thing, and the callback is then never called.
    virtual bool RequestAdvertisingId(AdvertisingIdCallback callback) = 0;

    /// Answers on the main thread, or never.
    virtual void RequestAppSetId(std::function<void(std::string id)> onSuccess) = 0;
};

} // namespace glimmer
