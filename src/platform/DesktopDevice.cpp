/*
 * Answers for the device with the desktop's own data and a pretended Android version. The ids all
 * start from one UUID kept in the data folder: UniqueId writes it in another form, and the
 * advertising and app set ids are derived from it. The language answers all start from LanguageId,
 * which reads the system locale.
 */
#include "platform/DesktopDevice.h"

#include "common/GameFile.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"

#include <QLocale>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <unistd.h>

#include <fstream>
#include <map>

namespace glimmer {
namespace {

constexpr Logger Log{"DesktopDevice"};

constexpr int PretendedAndroidVersion = 34;

std::shared_ptr<Device> installedDevice;

/// The id of the data folder's device. The services know the device by it, so it is one id however often it is asked
/// for: a file that cannot be written over, as one that the game may not read, is set aside for a new one, and an id
/// that cannot be stored at all is kept for as long as the process runs.
QUuid StoredDeviceId() {
    // Keyed by folder, because the data folder is looked up anew on each call and another folder
    // has another id.
    static std::map<std::filesystem::path, QUuid> unstored;
    const std::filesystem::path folder = Paths::DataFolder();
    if (const auto kept = unstored.find(folder); kept != unstored.end()) {
        return kept->second;
    }
    const std::filesystem::path file = folder / "device_id.txt";
    std::string stored;
    // A missing or unreadable file leaves the text empty, which parses to a null id just as
    // malformed text does, and a new id is made below.
    std::ifstream(file) >> stored;
    QUuid id = QUuid::fromString(QString::fromStdString(stored));
    if (!id.isNull()) {
        return id;
    }
    id = QUuid::createUuid();
    const std::string text = id.toString(QUuid::WithoutBraces).toStdString();
    // A malformed file that can be written is simply overwritten here; only a failed write leads
    // to setting it aside.
    if (!(std::ofstream(file) << text)) {
        try {
            Log.Warn("Kept the unreadable device id as {}", GameFile::SetAside(file).string());
            GameFile::WriteAllText(file, text);
        } catch (const std::exception& error) {
            Log.Warn("Could not store the device id: {}", error.what());
            // The lookup at the top finds this entry from now on; without it each call would make
            // a different id.
            unstored.emplace(folder, id);
        }
    }
    return id;
}

std::string IdDerivedFor(const char* purpose) {
    // A version 5 UUID is a hash of a namespace and a name, so a purpose gets the same id for as
    // long as the stored one lasts, and nothing more has to be stored.
    return QUuid::createUuidV5(StoredDeviceId(), QByteArray(purpose)).toString(QUuid::WithoutBraces).toStdString();
}

} // namespace

Device& Device::Current() {
    static DesktopDevice desktop;
    // The reference to an installed device does not keep it alive: after another Install it is
    // valid only if somebody else still owns that device.
    return installedDevice ? *installedDevice : desktop;
}

void Device::Install(std::shared_ptr<Device> device) {
    installedDevice = std::move(device);
}

std::string DesktopDevice::HostPlatform() {
    const QString kernel = QSysInfo::kernelType();
    if (kernel == u"linux") {
        return "Linux";
    }
    if (kernel == u"darwin") {
        return "macOS";
    }
    if (kernel == u"winnt") {
        return "Windows";
    }
    return kernel.toStdString();
}

std::string DesktopDevice::UniqueId() {
    return StoredDeviceId().toString(QUuid::Id128).toStdString();
}

std::string DesktopDevice::Model() {
    return "Desktop " + QSysInfo::currentCpuArchitecture().toStdString();
}

std::string DesktopDevice::OperatingSystem() {
    return QSysInfo::prettyProductName().toStdString();
}

int DesktopDevice::AndroidVersion() {
    return PretendedAndroidVersion;
}

int DesktopDevice::ProcessorCount() {
    return QThread::idealThreadCount();
}

int DesktopDevice::SystemMemoryMegabytes() {
    // The product is computed in `long`, and only the megabytes are narrowed to `int`: 4194304
    // pages of 4096 bytes give 16384.
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / (1024 * 1024));
}

std::string DesktopDevice::Language() {
    // Section 0 of "zh_TW" is "zh", and Region takes section 1, "TW".
    return QString::fromStdString(LanguageId()).section(u'_', 0, 0).toStdString();
}

std::string DesktopDevice::Region() {
    return QString::fromStdString(LanguageId()).section(u'_', 1, 1).toStdString();
}

std::string DesktopDevice::LanguageId() {
    const QLocale system = QLocale::system();
    // Qt names the C locale "C", which is no language id, so it is answered with an empty string.
    return system.language() == QLocale::C ? std::string() : system.name().toStdString();
}

std::string DesktopDevice::SystemLanguage() {
    return QLocale::languageToString(QLocale(QString::fromStdString(LanguageId())).language()).toStdString();
}

std::string DesktopDevice::AdvertisingId() {
    return IdDerivedFor("advertising");
}

bool DesktopDevice::RequestAdvertisingId(AdvertisingIdCallback callback) {
    // The callback runs before this method returns, so whatever it uses must be ready before the
    // call.
    callback(AdvertisingId(), true, "");
    return true;
}

void DesktopDevice::RequestAppSetId(std::function<void(std::string)> onSuccess) {
    onSuccess(IdDerivedFor("app set"));
}

} // namespace glimmer
