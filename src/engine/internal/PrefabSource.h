#pragma once

#include <QPointer>
#include <QQmlComponent>

#include <string>

namespace glimmer {

struct PrefabSource {
    /// Null once the layout that declared it is gone.
    QPointer<QQmlComponent> Component;
    /// What the copies are called.
    std::string Name;
    /// For a picture: the `source` to give the copy.
    std::string PicturePath;
};

} // namespace glimmer
