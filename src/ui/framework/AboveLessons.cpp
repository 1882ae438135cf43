/*
 * Keeps the addresses of open dialogs, each at most once, for others to query.
 */
#include "ui/framework/AboveLessons.h"

#include <algorithm>
#include <vector>

namespace glimmer::AboveLessons {
namespace {

// Owns nothing: remove a dialog before its address can be reused.
std::vector<const BaseDialog*>& Open() {
    static std::vector<const BaseDialog*> open;
    return open;
}

} // namespace

void Add(const BaseDialog& dialog) {
    if (!Holds(&dialog)) {
        Open().push_back(&dialog);
    }
}

void Remove(const BaseDialog& dialog) {
    std::erase(Open(), &dialog);
}

bool Holds(const BaseDialog* dialog) {
    return dialog && std::ranges::find(Open(), dialog) != Open().end();
}

} // namespace glimmer::AboveLessons
