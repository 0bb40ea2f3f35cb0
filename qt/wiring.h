// How every view reacts to its controls: through the view's one Wiring, the receiver of all its
// controls' signals. A reaction ends with the view or with its control, whichever goes first.
#pragma once

#include <QObject>

#include <utility>

namespace velmora {

class Wiring {
  public:
    // Runs `react` on each `signal` of `control`.
    template <typename Control, typename Signal, typename React>
    void On(Control* control, Signal signal, React&& react) {
        QObject::connect(control, signal, &receiver_, std::forward<React>(react));
    }

  private:
    QObject receiver_;
};

}  // namespace velmora
