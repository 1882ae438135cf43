#pragma once

#include <functional>
#include <string>

namespace glimmer::test {

/// Makes a series of things twice from one seed, the second time after a screen has drawn from the shared generator,
/// and expects the two series alike, and the things of one series not all alike. `before` runs ahead of each series.
void ExpectUnmovedByScreenDraws(const std::function<std::string()>& make, const std::function<void()>& before = {});

} // namespace glimmer::test
