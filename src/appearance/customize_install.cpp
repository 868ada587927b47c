#include "appearance/customize_install.h"

#include "appearance/customize_window.h"
#include "platform/engine/client.h"

namespace jelly::appearance {

void CustomizeInstall::onClient(engine::Client& client) {
    CustomizeWindow::registerTemplate(client.templates());
}

}  // namespace jelly::appearance
