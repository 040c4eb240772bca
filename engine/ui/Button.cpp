#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsActiveAndEnabled())
        OnClick.Raise();
}

}  // namespace engine
