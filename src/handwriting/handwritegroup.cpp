#include "handwritegroup.h"

#include <QVariantMap>

#include "abcitemrender.h"
#include "config.h"
#include "customadvertise.h"
#include "customplaymp3.h"
#include "settingsstore.h"
#include "soundclips.h"
#include "tracingkeys.h"

namespace {
QVariantList letterForms()
{
    QVariantList forms;
    for (char c = 'A'; c <= 'Z'; ++c) {
        forms.append(QVariantMap{{QStringLiteral("text"), QString(QChar(c))}});
        forms.append(QVariantMap{{QStringLiteral("text"), QString(QChar(c + ('a' - 'A')))}});
    }
    return forms;
}

int indexOfLetter(const QString &letter)
{
    if (letter.size() != 1)
        return -1;
    const char16_t c = letter.at(0).unicode();
    // "C" gives 2 * 2 = 4 and "c" gives 5, matching the order in which letterForms() appends them.
    if (c >= u'A' && c <= u'Z')
        return 2 * (c - u'A');
    if (c >= u'a' && c <= u'z')
        return 2 * (c - u'a') + 1;
    return -1;
}
} // namespace

HandWriteGroup::HandWriteGroup(QQuickItem *parent) : QQuickItem(parent), m_ac(letterForms())
{
    readStars();
}

void HandWriteGroup::setSelectedIndex(int index)
{
    // -1 passes as "nothing selected"; other values outside the strip are ignored without a
    // signal.
    if (index < -1 || index >= LETTER_COUNT || m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

QString HandWriteGroup::pictureOf(const QString &letter)
{
    // 97 is the code of 'a', so small letters take the "0" prefix and the capital's name.
    const bool small = !letter.isEmpty() && letter.at(0).unicode() >= 97;
    return QStringLiteral("Asset/ABC/") + (small ? QStringLiteral("0") + letter.toUpper() : letter) +
           QStringLiteral(".png");
}

int HandWriteGroup::indexOfLearnNum(quint32 n)
{
    // The range is tested first because n is unsigned: for 0, n - 1 would wrap around.
    return n >= 1 && n <= 26 ? int(2 * (n - 1)) : -1;
}

void HandWriteGroup::componentComplete()
{
    QQuickItem::componentComplete();
    // Made at the moment it is first shown.
    if (isVisible())
        opened();
}

void HandWriteGroup::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Visibility changes before completion are skipped here; componentComplete() makes up for
    // them.
    if (change != ItemVisibleHasChanged || !isComponentComplete())
        return;
    if (value.boolValue)
        opened();
    else
        m_open = false;
}

void HandWriteGroup::opened()
{
    if (m_open)
        return;
    m_open = true;
    // The stars as the store holds them now (a grown-up may have reset them meanwhile).
    readStars();
    // The ad controller decides by its own count whether an ad comes.
    CustomAdvertise::getInstance()->showScreenAd();
    // The answers to strokes decoded ahead, after the letter's name: the first chime comes at
    // the lift.
    QStringList cues;
    for (const char *cue : {RIGHT_SOUND, WRONG_SOUND, STAR_SOUND})
        cues << SoundClips::localFile(QString::fromLatin1(cue));
    SoundClips::getInstance()->warmUp(cues);
    // Outside the chart's letters the selection stays (the first letter when there is none).
    int index = indexOfLearnNum(Config::self()->learnNum());
    if (index < 0)
        index = qMax(m_selectedIndex, 0);
    selectAndShow(index);
}

void HandWriteGroup::selectAndShow(int index)
{
    // The strip answers with "selectABC" from the cell that becomes selected.
    setSelectedIndex(index);
    emit showInStrip(index);
}

void HandWriteGroup::previous()
{
    if (m_selectedIndex > 0)
        selectAndShow(m_selectedIndex - 1);
}

void HandWriteGroup::next()
{
    if (m_selectedIndex < LETTER_COUNT - 1)
        selectAndShow(m_selectedIndex + 1);
}

void HandWriteGroup::close()
{
    CustomPlayMp3::getStance()->cleanMp3();
    Config::self()->setWriteVisible(false);
}

bool HandWriteGroup::bubbled(views::PlainEvent *event)
{
    auto *select = qobject_cast<views::event::CustomEvent *>(event);
    if (!select || select->type() != views::event::CustomEvent::SELECT_ABC)
        return false;
    selectABC(select);
    return true;
}

void HandWriteGroup::selectABC(const views::event::CustomEvent *event)
{
    const QString letter = event->abcItemWord;
    const int index = indexOfLetter(letter);
    if (index < 0)
        return;
    setSelectedIndex(index);
    // Moving forward, the coming letter stays in view.
    if (index > int(m_lastSelct) && index + 1 < LETTER_COUNT)
        emit showInStrip(index + 1);
    if (m_lastSelct != quint32(index)) {
        m_lastSelct = quint32(index);
        emit lastSelctChanged();
    }
    const QString picture = pictureOf(letter);
    if (m_imgUrl != picture) {
        m_imgUrl = picture;
        emit imgUrlChanged();
    }
    CustomPlayMp3::getStance()->playMp3(ABCItemRender::soundOf(letter));
    // The canvas is wiped first, then takes up the new letter afresh.
    emit startView(m_imgUrl);
    if (m_letter != letter) {
        m_letter = letter;
        emit letterChanged();
    }
}

void HandWriteGroup::readStars()
{
    const QVariantMap kept = Config::per()->get(tracingkeys::TRACE_STARS).toMap();
    QVariantList stars;
    stars.reserve(LETTER_COUNT);
    for (const QVariant &form : std::as_const(m_ac))
        stars.append(kept.value(form.toMap().value(QStringLiteral("text")).toString()).toInt() > 0);
    if (stars != m_stars) {
        m_stars = stars;
        emit starsChanged();
    }
}

int HandWriteGroup::starCount(const QString &form) const
{
    return Config::per()->get(tracingkeys::TRACE_STARS).toMap().value(form).toInt();
}

void HandWriteGroup::strokeRight()
{
    CustomPlayMp3::getStance()->playMp3(QString::fromLatin1(RIGHT_SOUND));
}

void HandWriteGroup::strokeWrong()
{
    CustomPlayMp3::getStance()->playMp3(QString::fromLatin1(WRONG_SOUND));
}

void HandWriteGroup::letterTraced()
{
    if (m_letter.isEmpty())
        return;
    SettingsStore *store = Config::per();
    QVariantMap kept = store->get(tracingkeys::TRACE_STARS).toMap();
    kept.insert(m_letter, kept.value(m_letter).toInt() + 1);
    store->set(tracingkeys::TRACE_STARS, kept);
    store->save();
    readStars();
    // The cheer, then the letter's name; any other sound asked for meanwhile replaces both.
    const QString name = ABCItemRender::soundOf(m_letter);
    const auto sayName = [name] { CustomPlayMp3::getStance()->playMp3(name); };
    CustomPlayMp3::getStance()->playMp3(
        QString::fromLatin1(STAR_SOUND),
        makeMp3Listeners({{QString::fromLatin1(Mp3Player::MP3_PLAY_FINISH), sayName},
                          {QString::fromLatin1(Mp3Player::MP3_LOAD_ERROR), sayName}}));
}
