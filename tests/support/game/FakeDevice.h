/*
 * Stands in for the phone with fixed answers, apart from the language chosen at construction and
 * the public fields that a test may set. Those fields are read at each call, so a change after
 * `Install` shows in the next answer.
 */
#pragma once

#include "platform/Device.h"

namespace glimmer::test {

/// A phone whose language and figures the test chooses: `FakeDevice::Install("de_AT").Megabytes = 512`.
class FakeDevice : public Device {
public:
    explicit FakeDevice(std::string languageId = "en_US") : _languageId(std::move(languageId)) {}

    /// `GameTest` removes it afterwards.
    static FakeDevice& Install(std::string languageId = "en_US") {
        const auto device = std::make_shared<FakeDevice>(std::move(languageId));
        Device::Install(device);
        // The local pointer ends here, so the reference is good only as long as the installed
        // device is kept.
        return *device;
    }

    std::string UniqueId() override { return "fake-device"; }
    std::string Model() override { return "Fake Phone"; }
    std::string OperatingSystem() override { return SystemName; }
    int AndroidVersion() override { return 34; }
    int ProcessorCount() override { return 4; }
    int SystemMemoryMegabytes() override { return Megabytes; }

    // Splits at the first underscore: "de_AT" gives "de" here and "AT" as the region. An id
    // without one comes back whole from both.
    std::string Language() override { return _languageId.substr(0, _languageId.find('_')); }
    std::string Region() override { return _languageId.substr(_languageId.find('_') + 1); }
    std::string LanguageId() override { return _languageId; }
    /// The language's English name, as the desktop's device gives it, for the game's languages and Japanese.
    std::string SystemLanguage() override {
        const std::string language = Language();
        return language == "en"   ? "English"
               : language == "fr" ? "French"
               : language == "de" ? "German"
               : language == "es" ? "Spanish"
               : language == "ja" ? "Japanese"
                                  : "Unknown";
    }

    std::string AdvertisingId() override { return "fake-advertising-id"; }
    // The callback is dropped, so false is the only answer a caller gets.
    bool RequestAdvertisingId(AdvertisingIdCallback) override { return false; }
    void RequestAppSetId(std::function<void(std::string)>) override {}

    std::string SystemName = "Android OS 14";
    int Megabytes = 4096;

private:
    std::string _languageId;
};

} // namespace glimmer::test
