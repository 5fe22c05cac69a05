/*
 * Passes a tap on an end-of-lesson choice on as an event, and takes the state of the two neighbour
 * choices straight from Config, whose change signals are forwarded to the bindings.
 */
#include "endcontrolbuttongroup.h"

#include "config.h"

EndControlButtonGroup::EndControlButtonGroup(QQuickItem *parent) : QQuickItem(parent)
{
    connect(Config::self(), &Config::hasPreChanged, this, &EndControlButtonGroup::neighboursChanged);
    connect(Config::self(), &Config::hasNextChanged, this, &EndControlButtonGroup::neighboursChanged);
}

bool EndControlButtonGroup::previousEnabled() const
{
    return Config::self()->hasPre();
}

bool EndControlButtonGroup::nextEnabled() const
{
    return Config::self()->hasNext();
}

void EndControlButtonGroup::tap(const QString &choice)
{
    // "replay" needs no neighbour; any unknown name ends here without an event.
    const bool known = choice == QLatin1String("replay") ||
                       (choice == QLatin1String("previous") && previousEnabled()) ||
                       (choice == QLatin1String("next") && nextEnabled());
    if (!known)
        return;
    auto *event = new views::As::CustomEvent(views::As::CustomEvent::END_CONTROL_PLAY, false, false, this);
    event->endControlWhat = choice;
    emit endControlPlay(event);
    // Deleted only after control returns to the event loop, so directly connected slots can read
    // it during the emit.
    event->deleteLater();
}
