#pragma once

#include <string>
#include <string_view>

/// Small values kept on the device, outside the saved player. Reading a key as another type than it was written
/// gives the fallback. Changes reach the disk on `Save`, and when the app pauses or quits.
namespace glimmer::Preferences {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);

void Save();

/// Whether the stored preferences could not be read as this run loaded them, so that they began anew; the unreadable
/// file is kept aside. The next run reads the new ones.
bool WereDamaged();

} // namespace glimmer::Preferences
