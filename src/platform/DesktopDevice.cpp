#include "platform/DesktopDevice.h"

#include "engine/core/Paths.h"

#include <QLocale>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <unistd.h>

#include <fstream>

namespace glimmer {
namespace {

constexpr int PretendedAndroidVersion = 34;

std::shared_ptr<Device> installedDevice;

QUuid StoredDeviceId() {
    const std::filesystem::path file = Paths::DataFolder() / "device_id.txt";
    std::string stored;
    std::ifstream(file) >> stored;
    QUuid id = QUuid::fromString(QString::fromStdString(stored));
    if (id.isNull()) {
        id = QUuid::createUuid();
        std::ofstream(file) << id.toString(QUuid::WithoutBraces).toStdString();
    }
    return id;
}

std::string IdDerivedFor(const char* purpose) {
    return QUuid::createUuidV5(StoredDeviceId(), QByteArray(purpose)).toString(QUuid::WithoutBraces).toStdString();
}

} // namespace

Device& Device::Current() {
    static DesktopDevice desktop;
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
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / (1024 * 1024));
}

std::string DesktopDevice::Language() {
    return QString::fromStdString(LanguageId()).section(u'_', 0, 0).toStdString();
}

std::string DesktopDevice::Region() {
    return QString::fromStdString(LanguageId()).section(u'_', 1, 1).toStdString();
}

std::string DesktopDevice::LanguageId() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? std::string() : system.name().toStdString();
}

std::string DesktopDevice::SystemLanguage() {
    return QLocale::languageToString(QLocale(QString::fromStdString(LanguageId())).language()).toStdString();
}

std::string DesktopDevice::AdvertisingId() {
    return IdDerivedFor("advertising");
}

bool DesktopDevice::RequestAdvertisingId(AdvertisingIdCallback callback) {
    callback(AdvertisingId(), true, "");
    return true;
}

void DesktopDevice::RequestAppSetId(std::function<void(std::string)> onSuccess) {
    onSuccess(IdDerivedFor("app set"));
}

} // namespace glimmer
