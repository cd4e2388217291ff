// SelectTheme: the theme list screen, one ThemeButton per theme of the catalogue.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Orvane {

class SelectTheme : public engine::Behaviour {
  public:
    std::string themeButtonTemplate;  // name of the entry template (a ThemeButton on its root)
    engine::Ref<engine::Transform> themeListContent;
    // Filled by the screen controller; empty hides this screen's object.
    std::function<void()> close;

    // Builds the list once; later calls do nothing.
    void PrepareThemeSelectionScreen();
    void OnCloseButtonPressed();

  protected:
    void Awake() override;

  private:
    bool m_prepared = false;
};

}  // namespace Orvane
