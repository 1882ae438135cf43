/*
 * Opens the share dialog by itself, under the name "gallery".
 */
#include "gallery/Gallery.h"
#include "ui/social/ShareDialog.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, ShareDialog) {
    WrapErrors(ShareDialog::Display("gallery"));
}

} // namespace
} // namespace glimmer::test
