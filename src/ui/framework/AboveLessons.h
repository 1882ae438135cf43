#pragma once

namespace glimmer {

class BaseDialog;

/// The dialogs that a running lesson must neither cover nor hold, such as the developer tools: while one is open the
/// lesson's canvas stands aside, and the back key reaches the dialog.
namespace AboveLessons {
void Add(const BaseDialog& dialog);
void Remove(const BaseDialog& dialog);
bool Holds(const BaseDialog* dialog);
} // namespace AboveLessons

} // namespace glimmer
