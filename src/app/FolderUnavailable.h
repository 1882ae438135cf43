#pragma once

#include "platform/DataFolderLock.h"

#include <string>

namespace glimmer {

/// Puts up the only screen of a start that cannot have its data folder: it says why, in the language given, and its
/// button quits. It reads its texts from the game's own files and writes nothing, as the folder is another copy's or
/// cannot be written. `FolderUnavailable.qml`
void PresentFolderUnavailable(DataFolderUnavailable::Reason why, const std::string& locale);

/// The language of the device, as the game names its languages.
std::string DeviceLocale();

} // namespace glimmer
