#pragma once

#include "platform/StandIn.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace glimmer {

/// A channel shows no badge, lights or vibration, respects do-not-disturb and hides its texts on the lock screen.
struct NotificationChannel {
    enum class Level { None = 0, Low = 2, Default = 3, High = 4 };

    std::string Id;
    std::string Name;
    std::string Description;
    Level Importance = Level::Default;
};

struct DeviceNotification {
    std::string Channel;
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    uint32_t AccentArgb = 0;
    std::chrono::system_clock::time_point FireTime;
    /// Comes back when the notification opens the app.
    std::string IntentData;
};

/// The phone's service that shows notifications at a set time, whether or not the game runs.
class NotificationCenter {
public:
    static NotificationCenter& Current();
    virtual ~NotificationCenter() = default;

    virtual void RegisterChannel(NotificationChannel channel) = 0;
    virtual void DeleteChannel(const std::string& id) = 0;

    /// Gives the notification's id, which is positive. Throws when its channel is not registered.
    virtual int Send(DeviceNotification notification) = 0;
    /// Whether it is still scheduled or already showing.
    virtual void Cancel(int id) = 0;
    virtual void CancelAllScheduled() = 0;

    /// The data of the notification that opened the app, if one did.
    virtual std::optional<std::string> LastIntentData() = 0;
};

struct DesktopNotificationCenter final : NotificationCenter {
    void RegisterChannel(NotificationChannel channel) override { Channels[channel.Id] = channel; }
    void DeleteChannel(const std::string& id) override { Channels.erase(id); }
    int Send(DeviceNotification notification) override;
    void Cancel(int id) override { Scheduled.erase(id); }
    void CancelAllScheduled() override { Scheduled.clear(); }
    std::optional<std::string> LastIntentData() override { return OpenedWith; }

    std::map<std::string, NotificationChannel> Channels;
    /// By id, which is the order of sending.
    std::map<int, DeviceNotification> Scheduled;
    std::optional<std::string> OpenedWith;
    int LastId = 0;
};

} // namespace glimmer
