#pragma once

#include <QObject>

namespace platform {

// The height of the app's root view, in the units of the screen height (the device's resolution;
// the simulated phone's on a desktop). A banner at the screen's edge shortens it so that it
// covers nothing. Unset (negative) means the full screen. One for the whole run.
class RootView : public QObject {
    Q_OBJECT
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
public:
    static RootView *instance();

    double height() const { return m_height; }
    void setHeight(double height);
    // Back to the full screen.
    void clear() { setHeight(-1); }

signals:
    void heightChanged();

private:
    RootView() = default;
    double m_height = -1;
};

} // namespace platform
