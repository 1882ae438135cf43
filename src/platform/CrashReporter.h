#pragma once

#include "engine/core/Object.h"
#include "platform/StandIn.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace glimmer {

struct CrashReport {
    struct Person {
        std::string Id;
        std::string Email;
        std::string Name;
    };

    std::string Message;
    bool Handled = false;
    std::optional<Person> User;
    /// By section, then by key.
    std::map<std::string, std::map<std::string, std::string>> Metadata;
};

/// The client library of the crash-reporting service.
class CrashReporter {
public:
    enum class ErrorKind { NotResponding, AppHang, OutOfMemory, NativeCrash, ThermalKill, ErrorLog };

    struct Configuration {
        std::string ApiKey;
        std::string ReleaseStage;
        /// What is reported without being asked.
        std::set<ErrorKind> AutoDetected;
        /// May add to a report before it is sent. False holds it back.
        std::function<bool(CrashReport&)> OnSend;
    };

    static CrashReporter& Current();
    virtual ~CrashReporter() = default;

    virtual void Start(Configuration configuration) = 0;
    virtual void Notify(std::string message) = 0;
    virtual void LeaveBreadcrumb(std::string message) = 0;
};

/// Of the kinds of error, it detects the log's.
class DesktopCrashReporter final : public Object, public CrashReporter {
public:
    void Start(Configuration configuration) override;
    void Notify(std::string message) override { Send({.Message = std::move(message), .Handled = true}); }
    void LeaveBreadcrumb(std::string message) override { Breadcrumbs.Add(std::move(message)); }

    std::optional<Configuration> Started;
    Recording<CrashReport> Reports;
    Recording<std::string> Breadcrumbs;

private:
    void Send(CrashReport report);
};

} // namespace glimmer
