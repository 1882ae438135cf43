#include "backend/LocalBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using glimmer::backend::BackendOptions;

BackendOptions ParseOptions(const QCoreApplication& application) {
    BackendOptions options;
    const auto text = [](const std::filesystem::path& path) { return QString::fromStdString(path.string()); };

    QCommandLineParser parser;
    parser.setApplicationDescription("The services that Glimmer Hop talks to.");
    parser.addHelpOption();
    parser.addOptions({
        {"port", "The port to listen on; 0 takes a free one.", "N", "8750"},
        {"address", "The address to listen on.", "IP", QString::fromStdString(options.address)},
        {"data-dir", "Where accounts, saves, matches and mail are kept.", "DIR", "backend-data"},
        {"content-dir", "The built content pack.", "DIR", text(options.contentFolder)},
        {"config-dir", "The settings.", "DIR", text(options.configFolder)},
        {"dev", "Allow impersonation and the admin actions."},
        {"settings", "A JSON merge patch over the settings' backend.json, for a test's deployment.", "JSON", "{}"},
    });
    parser.process(application);

    bool isPort = false;
    options.port = parser.value("port").toUShort(&isPort);
    if (!isPort) {
        throw std::invalid_argument("--port needs a number from 0 to 65535");
    }
    options.address = parser.value("address").toStdString();
    options.dataFolder = parser.value("data-dir").toStdString();
    options.contentFolder = parser.value("content-dir").toStdString();
    options.configFolder = parser.value("config-dir").toStdString();
    options.dev = parser.isSet("dev");
    options.settingsPatch = parser.value("settings").toStdString();
    return options;
}

/// The backend serves on a thread of its own, whose allocations come from an arena that the allocator, once told to
/// give back what is free, shrinks only in part. So every large block, such as what a large request's bytes take, is
/// mapped apart and goes back to the system as soon as it is freed, whatever was freed before it.
void MapLargeBlocksApart() {
#if defined(__GLIBC__)
    constexpr int LargeBlockBytes = 256 << 10;
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}

/// Threads started afterwards inherit the mask, so the signals wait for `sigwait`.
sigset_t BlockStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

} // namespace

int main(int argc, char* argv[]) {
    MapLargeBlocksApart();
    const sigset_t stopSignals = BlockStopSignals();
    const QCoreApplication application(argc, argv);
    try {
        const glimmer::backend::LocalBackend backend(ParseOptions(application));
        std::cout << "Listening on " << backend.Url() << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
