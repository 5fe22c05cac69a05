/*
 * Downloads one lesson at a time: its JSON document becomes queues of picture and sound files, and
 * each file kept is recorded in the settings store, so a stopped run can resume. A start takes one
 * of three paths: a finished lesson opens, or first refetches files noted as lost; a stored queue
 * resumes; otherwise the document is requested and queued. Transfers run through m_files, whose
 * callbacks record files, report progress, rebuild a refused queue, complete or fail. Queues
 * shrink from the front while m_allLength keeps the original picture count, so a picture's index
 * is total minus remaining. Document replies carry the generation they were asked in and are
 * dropped once stopInFlight() has raised it.
 */
#include "downloadfromserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>

#include "assets.h"
#include "chartlist.h"
#include "config.h"
#include "httpnet.h"
#include "internal/lessonoverrides.h"
#include "lessonrecords.h"
#include "settingsstore.h"

Q_LOGGING_CATEGORY(lcDownload, "murrin.download")

namespace {

SettingsStore *store()
{
    return SettingsStore::shared();
}

// An absent record reads as an empty list, so a lesson's first start needs no special case.
QVariantList listOf(const QVariant &value)
{
    return value.toList();
}

// A lesson id as the document or the chart gives it (599, 599.0 or "599") as text.
QString idText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Below 1e15 a double holds every whole number exactly and fits qint64, so 599.0 becomes
        // "599". Fractions, infinities and NaN take the general conversion below.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

// A neighbour id that is absent, empty or 0 names no lesson.
bool namesNoLesson(const QVariant &value)
{
    // A JSON null arrives as a valid but null variant, hence both tests.
    if (!value.isValid() || value.isNull())
        return true;
    // Going through idText() makes 0, 0.0 and "0" compare alike.
    const QString text = idText(value).trimmed();
    return text.isEmpty() || text == QLatin1String("0");
}

// A language id, loosely: 1 and "1" are the same language.
qint64 languageOf(const QVariant &entry)
{
    // Missing levels read as empty maps, so an entry without a numeric id ends as -1 instead of
    // failing.
    const QVariant id =
        entry.toMap().value(QStringLiteral("language")).toMap().value(QStringLiteral("langId"));
    bool ok = false;
    const qint64 n = idText(id).toLongLong(&ok);
    return ok ? n : -1;
}

QString libraryUrl(const QVariant &entry)
{
    // A missing level gives an empty text, not an error; the caller then queues the bare base
    // address.
    return entry.toMap().value(QStringLiteral("library")).toMap().value(QStringLiteral("url")).toString();
}

// Pads a result list so that position p exists.
void padTo(QVariantList &list, qsizetype size, const QVariant &filler)
{
    // Only grows the list: with one entry and size 3 it appends two fillers, and a longer list
    // stays as it is.
    while (list.size() < size)
        list.append(filler);
}

} // namespace

// The callbacks are told apart by position: file kept, save wanted, plan done, transfer failed,
// file refused, progress. The one for a refused file returns true when the queue is being rebuilt
// instead.
DownLoadFromServer::DownLoadFromServer(QObject *parent)
    : QObject(parent),
      m_files({[this](const LessonFiles::File &file) { onKept(file); }, [this] { saveSoon(); },
               [this] { complete(); },
               [this](bool keptSome) {
                   // What was recorded before the failed file is kept for the resume.
                   if (keptSome)
                       saveNow();
                   fail();
               },
               [this](const platform::HttpRequest::Answer &answer) { return onRefused(answer); },
               [this](double files) { onProgress(files); }})
{
    m_saveTimer.setSingleShot(true);
    connect(&m_saveTimer, &QTimer::timeout, this, &DownLoadFromServer::saveNow);
}

DownLoadFromServer::~DownLoadFromServer()
{
    // Also writes a save that still waits on the timer, which would otherwise die with this
    // object.
    stopInFlight();
}

QString &lesson::overrides::serverBase()
{
    // The caller gets a reference to this static, so a value assigned through it holds for the
    // rest of the run.
    static QString base;
    return base;
}

int &lesson::overrides::transferTimeoutMs()
{
    static int ms = DownLoadFromServer::kTransferTimeoutMs;
    return ms;
}

int &lesson::overrides::transferDeadlineMs()
{
    static int ms = DownLoadFromServer::kTransferDeadlineMs;
    return ms;
}

int &lesson::overrides::transferWindow()
{
    static int window = kTransferWindow;
    return window;
}

QString DownLoadFromServer::serverBase()
{
    // Looked up on each call, not cached, so a changed override counts from the next address
    // built.
    const QString &base = lesson::overrides::serverBase();
    return base.isEmpty() ? Config::contentBase() : base;
}

bool DownLoadFromServer::isPlainNumber(const QString &text)
{
    // Nine digits at most (999999999) fit a 32-bit int, so later toInt() and toLongLong() calls on
    // an accepted text cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return false;
    // Compares with '0' to '9' because QChar::isDigit() also accepts digits of other scripts. An
    // accepted text holds no sign, dot or slash, so it can stand as one path segment.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void DownLoadFromServer::popUpClosed()
{
    // Resets first, so whoever hears closePopUp finds the counters at zero and nothing running.
    cleanAll();
    emit closePopUp();
}

// Walks the entries in document order. The study language's text assigns both results and the
// local and third languages append a line each, so "A" followed by "B" gives studySub "A" and
// combined "A\nB". The study entry has to come first, since its assignment replaces what was
// combined before it. Both pointers must be set.
void DownLoadFromServer::combineSubtitles(const QVariantList &subtitles, quint32 studyLanguage,
                                          QString *studySub, QString *combined)
{
    for (const QVariant &entry : subtitles) {
        const qint64 language = languageOf(entry);
        const QString text = entry.toMap().value(QStringLiteral("subtitle")).toString();
        if (language == qint64(studyLanguage)) {
            *studySub = text;
            *combined = text;
        } else if (language == localLanguage || language == thirdLanguage) {
            combined->append(QLatin1Char('\n'));
            combined->append(text);
        }
    }
}

void DownLoadFromServer::startDownLoad(const QString &lessonId)
{
    // One download at a time: whatever an earlier start left running is dropped.
    stopInFlight();
    // fail() emits netDisconnect for a refusal as well as for a lost connection; this flag tells
    // the two apart, so each start clears it.
    m_refused = false;
    // The id becomes part of store keys, the lesson's folder and the document's address, so it is
    // checked before m_studyName takes it.
    if (!isPlainNumber(lessonId)) {
        qCWarning(lcDownload) << "refusing lesson id" << lessonId;
        m_refused = true;
        fail();
        return;
    }
    m_studyName = lessonId;
    // The class is copied for this download: file addresses and picture records use the copy,
    // while neighbourOf() reads the current value from Config.
    m_classStr = Config::self()->localClassStr();
    m_resumed = false;
    m_rebuilt = false;
    // What earlier runs recorded. A resume extends these two lists and queueLesson() empties them
    // for a new queue. The third list has no lesson id in its key: it is shared by all lessons.
    m_mp3UrlArray = listOf(store()->get((m_studyName + lesson::MP3_URL_ARRAY)));
    m_imageUrlArray = listOf(store()->get(key("imageUrlArray")));
    m_hasLoadArray = listOf(store()->get(lesson::HAS_LOAD_ARRAY));

    // Comes before the class number check because opening a finished lesson does not need that
    // number; startRefetch() tests it for itself.
    if (store()->isSet(key("loadFinish"))) {
        m_assets = store()->get(key("assets")).toMap();
        setNeighbours();
        // When a refetch begins, loadFinish comes later, from complete() or fail().
        if (!startRefetch())
            emit loadFinish();
        return;
    }

    // This number goes into every file address and, less one, selects the lesson's class entry in
    // recordPicture().
    if (!isPlainNumber(m_classStr)) {
        qCWarning(lcDownload) << "refusing class number" << m_classStr;
        m_refused = true;
        fail();
        return;
    }

    // queueLesson() writes this key along with the other queue keys, so finding it without
    // loadFinish means an interrupted download.
    if (store()->contains(key("imageArray"))) {
        lookUpChartSlot();
        m_assets = store()->get(key("assets")).toMap();
        m_imageArray = store()->get(key("imageArray")).toStringList();
        m_mp3Array = listOf(store()->get(key("mp3Array")));
        // Must be the original picture count, not what is left, because every picture index is
        // computed from it.
        m_allLength = quint32(store()->get(key("allLength")).toLongLong());
        m_allDownLoadNum = quint32(store()->get(key("allDownLoadNum")).toLongLong());
        // Written only once a file is recorded, so a lesson stopped before its first file has no
        // such key and counts from 0.
        m_haveDownLoadNum = 0;
        if (store()->isSet(key("haveDownLoadNum")))
            m_haveDownLoadNum = quint32(store()->get(key("haveDownLoadNum")).toLongLong());
        m_classAdditionXml = store()->get(QStringLiteral("classAdditionXml")).toString();
        m_classEntries = readClassAddition(m_classAdditionXml);
        // Lets rebuildQueue() replace the stored queue if it turns out not to match its lesson or
        // the server.
        m_resumed = true;
        // Goes out before the transfers, since startTransfers() can fail within the call and
        // listeners should see the start before netDisconnect.
        emit startLoad();
        startTransfers();
        return;
    }

    lookUpChartSlot();
    m_allDownLoadNum = 0;
    m_haveDownLoadNum = 0;
    emit startLoad();
    loadClassAddition();
}

void DownLoadFromServer::lookUpChartSlot()
{
    // Cleared first: if there is no chart or no cell, setMark() then does nothing instead of
    // marking the cell of the lesson before.
    m_slotFound = false;
    ChartList *chart = Config::self()->ac();
    if (!chart)
        return;
    const ChartList::Cell cell = chart->cellOfLesson(m_studyName.toLongLong());
    if (!cell.isValid())
        return;
    // The cell is kept in Config, where setMark() reads it back and the home screen finds the row
    // to refresh when the pop-up closes.
    Config::self()->setClickItemIndex(quint32(cell.row));
    Config::self()->setClickItemName(cell.prefix);
    m_slotFound = true;
}

void DownLoadFromServer::loadClassAddition()
{
    // If another start or a clean-up comes before the timer fires, the generations differ and this
    // start ends without a request.
    const quint64 generation = m_generation;
    // On the next turn of the event loop: the document is asked for while the class-addition
    // document, a file of the app itself, is read (once a run: it does not change).
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation)
            return;
        requestDocument();
        // Filled by the first successful read and reused by later starts. After a failed read it
        // stays empty, so the next start tries the file again.
        static QString packaged;
        static QList<ClassEntry> entries;
        if (packaged.isEmpty()) {
            QFile file(platform::Assets::path(QStringLiteral("XML/classAddition.xml")));
            if (!file.open(QIODevice::ReadOnly)) {
                qCWarning(lcDownload) << "cannot read" << file.fileName();
                // This raises the generation, so the reply to the document request already sent is
                // ignored.
                fail();
                return;
            }
            packaged = QString::fromUtf8(file.readAll());
            entries = readClassAddition(packaged);
        }
        m_classAdditionXml = packaged;
        m_classEntries = entries;
        // Saved with the lesson's document: a resume needs both.
        store()->set(QStringLiteral("classAdditionXml"), m_classAdditionXml);
    });
}

// Tracks depth by hand: the root is 1, stuClass 2, and key and video 3; text at any other depth is
// ignored. The order of the result matters, because recordPicture() picks an entry by its
// position.
QList<DownLoadFromServer::ClassEntry> DownLoadFromServer::readClassAddition(const QString &text)
{
    QList<ClassEntry> entries;
    QXmlStreamReader xml(text);
    ClassEntry entry;
    int depth = 0;
    QString field;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 2 && xml.name() == QLatin1String("stuClass"))
                entry = {};
            else if (depth == 3 &&
                     (xml.name() == QLatin1String("key") || xml.name() == QLatin1String("video")))
                field = xml.name().toString();
            break;
        case QXmlStreamReader::EndElement:
            // Checked before depth goes down, so it is the end of the field itself that closes it.
            if (depth == 3 && !field.isEmpty())
                field.clear();
            else if (depth == 2 && xml.name() == QLatin1String("stuClass"))
                entries.append(entry);
            --depth;
            break;
        // The reader may deliver one text in several pieces, so they are appended here and trimmed
        // only after the loop, which keeps spaces between pieces.
        case QXmlStreamReader::Characters:
            if (depth == 3 && field == QLatin1String("key"))
                entry.key += xml.text();
            else if (depth == 3 && field == QLatin1String("video"))
                entry.video += xml.text();
            break;
        default:
            break;
        }
    }
    // A malformed document is logged but not refused: the entries completed before the error are
    // still returned.
    if (xml.hasError())
        qCWarning(lcDownload) << "class-addition document:" << xml.errorString();
    for (ClassEntry &e : entries) {
        e.key = e.key.trimmed();
        e.video = e.video.trimmed();
    }
    return entries;
}

void DownLoadFromServer::requestDocument()
{
    const quint64 generation = m_generation;
    // Both answers test the generation, so a late reply to a dropped start can neither feed nor
    // fail the one that replaced it.
    HttpNet::getInstance()->doPostXML(
        serverBase() + QStringLiteral("murrin/json/") + m_studyName + QStringLiteral(".json"),
        [this, generation](const QString &text) {
            if (generation == m_generation)
                onDocument(text);
        },
        [this, generation] {
            if (generation == m_generation)
                fail();
        });
}

// Accepts only an object with status "success" whose content has at least one slide. The content
// pointer may be null when only the verdict is wanted, and its target is left untouched on
// refusal.
bool DownLoadFromServer::readDocument(const QByteArray &text, QVariantMap *content)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    const QJsonObject answer = document.object();
    const QJsonValue value = answer.value(QLatin1String("content"));
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        answer.value(QLatin1String("status")).toString() != QLatin1String("success") || !value.isObject() ||
        value.toObject().value(QLatin1String("slides")).toArray().isEmpty())
        return false;
    if (content)
        *content = value.toObject().toVariantMap();
    return true;
}

void DownLoadFromServer::onDocument(const QString &text)
{
    QVariantMap lesson;
    if (!readDocument(text.toUtf8(), &lesson)) {
        qCWarning(lcDownload) << "unusable lesson document for" << m_studyName;
        fail();
        return;
    }
    // A document that names another neighbour than the chart's is not this lesson's.
    ChartList *chart = Config::self()->ac();
    for (const bool next : {true, false}) {
        // A document that names no neighbour passes. If it names 601 as next and the chart says
        // 602, or has no lesson there, the two differ and the lesson is refused.
        const QString named = neighbourId(lesson, next);
        if (chart && !named.isEmpty() && named != neighbourOf(lesson, next)) {
            qCWarning(lcDownload) << "lesson document for" << m_studyName << "names" << named << "as its"
                                  << (next ? "next" : "previous") << "lesson, the chart"
                                  << neighbourOf(lesson, next) << ": refused";
            m_refused = true;
            fail();
            return;
        }
    }
    // Taken over only after the check, because setNeighbours() and startPlay() work from m_assets.
    m_assets = lesson;
    store()->set(key("assets"), lesson);
    queueLesson(lesson);
    startTransfers();
    // The document and its queues in one save, while the first files come: a lesson is stored
    // with its queues or not at all (and then starts afresh).
    if (m_files.hasFiles())
        saveNow();
}

// Builds the full queues without touching any member, so a new download and a refetch share it.
// Two slides, the first with two lines in the study language and the second with none, give two
// images, sounds [[a, b], []] and a file count of 4.
DownLoadFromServer::Queue DownLoadFromServer::queueOf(const QVariantMap &content, const QString &base,
                                                      quint32 studyLanguage)
{
    Queue queue;
    for (const QVariant &slide : content.value(QStringLiteral("slides")).toList()) {
        const QVariantMap picture = slide.toMap();
        // Joined without a separator: the base ends in the class number, so for class 3 a url of
        // "/a.png" gives "murrin/3/a.png".
        queue.images.append(base + libraryUrl(picture));
        ++queue.files;
        QVariantList pending;
        for (const QVariant &lineValue : picture.value(QStringLiteral("dialogLines")).toList()) {
            const QVariantMap line = lineValue.toMap();
            const QVariantList sounds = line.value(QStringLiteral("dialogLineSounds")).toList();
            // The first sound in the study language wins. The comparison is made in 64 bits, so
            // the -1 of an entry without a language id equals no unsigned id.
            const auto sound =
                std::find_if(sounds.cbegin(), sounds.cend(),
                             [studyLanguage](const QVariant &s) { return languageOf(s) == studyLanguage; });
            if (sound == sounds.cend())
                continue; // nothing to fetch and nothing to play
            ++queue.files;
            QString studySub;
            QString combined;
            combineSubtitles(line.value(QStringLiteral("dialogLineSubtitles")).toList(), studyLanguage,
                             &studySub, &combined);
            // recordSound() reads these keys back, possibly from a queue stored by an earlier run,
            // so renaming one would leave resumed lessons without their texts.
            pending.append(QVariantMap{{lesson::MP3, base + libraryUrl(*sound)},
                                       {QStringLiteral("subTxt"), studySub},
                                       {QStringLiteral("localSubTxt"), combined}});
        }
        // One list per picture, even an empty one, keeps a sound's picture index right.
        queue.sounds.append(QVariant(pending));
    }
    return queue;
}

void DownLoadFromServer::queueLesson(const QVariantMap &content)
{
    Queue queue = queueOf(content, serverBase() + QStringLiteral("murrin/") + m_classStr, studyLanguage);
    m_imageArray = queue.images;
    m_mp3Array = queue.sounds;
    // The old records are indexed by the pictures of the queue being replaced, so they cannot be
    // carried over.
    m_imageUrlArray.clear();
    m_mp3UrlArray.clear();
    m_allDownLoadNum = queue.files;
    m_haveDownLoadNum = 0;
    m_allLength = quint32(m_imageArray.size());
    store()->set(key("imageArray"), m_imageArray);
    store()->set(key("mp3Array"), m_mp3Array);
    store()->set(key("allLength"), qint64(m_allLength));
    store()->set(key("allDownLoadNum"), qint64(m_allDownLoadNum));
}

void DownLoadFromServer::dropSoundQueueEmpties()
{
    // An empty list at the front is a picture with no sounds left. With three pictures and [[],
    // [x], []], dropping one leaves two lists, and 3 - 2 = 1 is the index of the picture x belongs
    // to.
    while (!m_mp3Array.isEmpty() && m_mp3Array.first().toList().isEmpty())
        m_mp3Array.removeFirst();
}

// Lists the files still to fetch, all sounds before all pictures, working on a copy so that the
// real queues shrink only when a file is recorded. Names survive a resume because the count runs
// down: picture 0 with three sounds gives mp30_3, mp30_2, mp30_1, and once the first is recorded
// the rest are still mp30_2 and mp30_1. On false the plan may be partly filled and must not be
// used.
bool DownLoadFromServer::planTransfers(QList<LessonFiles::File> *plan)
{
    plan->clear();
    const QString folder = filePath + m_studyName;
    // The sounds in queue order, each named by its picture and the count of that picture's
    // sounds still to fetch (this one included), as it is named when it is recorded.
    QVariantList sounds = m_mp3Array;
    for (;;) {
        while (!sounds.isEmpty() && sounds.first().toList().isEmpty())
            sounds.removeFirst();
        if (sounds.isEmpty())
            break;
        // With 5 pictures and 3 lists left this is picture 2. A negative result means more lists
        // than the lesson has pictures, so the stored queue does not fit it.
        const qsizetype p = qsizetype(m_allLength) - sounds.size();
        QVariantList pending = sounds.first().toList();
        if (p < 0)
            return false;
        // Picture index and the count still to fetch, with a separator so that names never collide.
        plan->append({true, pending.first().toMap().value(lesson::MP3).toString(),
                      folder + QStringLiteral("/mp3") + QString::number(p) + QLatin1Char('_') +
                          QString::number(pending.size())});
        pending.removeFirst();
        if (pending.isEmpty())
            sounds.removeFirst();
        else
            sounds[0] = pending;
    }
    for (qsizetype i = 0; i < m_imageArray.size(); ++i) {
        // The pictures already recorded, plus the place in the queue: 5 in all and 3 left gives 2,
        // 3 and 4.
        const qsizetype p = qsizetype(m_allLength) - (m_imageArray.size() - i);
        if (p < 0)
            return false;
        plan->append({false, m_imageArray.at(i), folder + QStringLiteral("/image") + QString::number(p)});
    }
    return true;
}

void DownLoadFromServer::startTransfers()
{
    QList<LessonFiles::File> plan;
    if (!planTransfers(&plan)) {
        qCWarning(lcDownload) << "stored queue of" << m_studyName << "does not match its lesson";
        // Only a resumed lesson can be rebuilt, and only once; a queue made in this start fails at
        // once.
        if (!rebuildQueue())
            fail();
        return;
    }
    // What a stopped run was writing when it stopped goes.
    m_files.removeLeftovers(platform::PrivateStorage::path(filePath + m_studyName));
    m_files.start(plan, QUrl(serverBase()));
}

// Notes a file of a finished lesson for fetching again; nothing is deleted or fetched here. The
// address has to lead to a lesson folder and a file name, such as 599 and image0, and stand in
// that lesson's records. A file noted before also returns true, without a second note.
bool DownLoadFromServer::forgetFile(const QString &fileUrl)
{
    const QString root = platform::PrivateStorage::path(filePath);
    const QString local = QUrl(fileUrl).toLocalFile();
    if (!local.startsWith(root))
        return false;
    const QStringList parts = local.mid(root.size()).split(QLatin1Char('/'));
    if (parts.size() != 2 || !isPlainNumber(parts.first()) || !store()->isSet(parts.first() + "loadFinish"))
        return false;
    // Only a file the lesson's records name.
    const QString id = parts.first();
    bool recorded = false;
    for (const QVariant &picture : listOf(store()->get(id + QStringLiteral("imageUrlArray"))))
        recorded = recorded || picture.toMap().value(lesson::PICTURE).toString() == fileUrl;
    for (const QVariant &lines : listOf(store()->get(id + lesson::MP3_URL_ARRAY)))
        for (const QVariant &line : lines.toList())
            recorded = recorded || line.toMap().value(lesson::MP3).toString() == fileUrl;
    if (!recorded)
        return false;
    const QString relative = filePath + id + QLatin1Char('/') + parts.last();
    QStringList noted = store()->get(id + QStringLiteral("refetch")).toStringList();
    if (!noted.contains(relative)) {
        noted.append(relative);
        store()->set(id + QStringLiteral("refetch"), noted);
        store()->save();
    }
    qCInfo(lcDownload) << "fetching again on the next start:" << relative;
    return true;
}

bool DownLoadFromServer::startRefetch()
{
    const QStringList noted = store()->get(key("refetch")).toStringList();
    if (noted.isEmpty() || !isPlainNumber(m_classStr))
        return false;
    // The files as the lesson's document names them, the noted ones only; their records stay.
    const Queue queue =
        queueOf(m_assets, serverBase() + QStringLiteral("murrin/") + m_classStr, studyLanguage);
    // The complete queues are needed even for one file, since planTransfers() derives names from
    // positions; the plan is cut down to the noted files afterwards. They stay in memory only, so
    // the stored records are not disturbed.
    m_imageArray = queue.images;
    m_mp3Array = queue.sounds;
    m_allLength = quint32(m_imageArray.size());
    QList<LessonFiles::File> plan;
    const bool planned = planTransfers(&plan);
    plan.removeIf([&noted](const LessonFiles::File &file) { return !noted.contains(file.relative); });
    // Notes that match no file of the document are dropped, so the lesson opens now and later
    // starts do not try them again.
    if (!planned || plan.isEmpty()) {
        store()->remove(key("refetch"));
        return false;
    }
    // Set before anything is sent: onKept(), onProgress(), complete() and fail() all act
    // differently while it holds.
    m_refetching = true;
    m_allDownLoadNum = quint32(plan.size());
    m_haveDownLoadNum = 0;
    emit startLoad();
    m_files.removeLeftovers(platform::PrivateStorage::path(filePath + m_studyName));
    m_files.start(plan, QUrl(serverBase()));
    return true;
}

bool DownLoadFromServer::rebuildQueue()
{
    if (!m_resumed || m_rebuilt)
        return false;
    qCInfo(lcDownload) << "the stored queue of" << m_studyName
                       << "fails on the server: fetching its document afresh";
    // Has to come before loadClassAddition(), which captures the generation this raises. Otherwise
    // the new request would count as stale.
    stopInFlight();
    for (const char *word : {"assets", "imageArray", "mp3Array", "allLength", "allDownLoadNum",
                             "haveDownLoadNum", "imageUrlArray"})
        store()->remove(key(word));
    store()->remove(m_studyName + lesson::MP3_URL_ARRAY);
    // Saved before the new request, so if the app ends now the next start begins afresh instead of
    // resuming the refused queue.
    saveNow();
    m_resumed = false;
    m_rebuilt = true;
    m_imageUrlArray.clear();
    m_mp3UrlArray.clear();
    m_allDownLoadNum = 0;
    m_haveDownLoadNum = 0;
    // The lesson, its class and its chart cell stay as they were, and startLoad is not sent a
    // second time.
    loadClassAddition();
    return true;
}

void DownLoadFromServer::onProgress(double files)
{
    // Zero before a queue exists and after cleanAll(): there is nothing to divide by, and late
    // progress is ignored.
    if (m_allDownLoadNum == 0)
        return;
    // The argument counts files beyond those recorded, in fractions. With 10 files, 4 recorded and
    // 1.5 more under way the rate is 0.55, and the cell's mark becomes 0.3 + 0.7 * 0.55 = 0.685.
    m_downLoadRate = std::min(1.0, (m_haveDownLoadNum + files) / m_allDownLoadNum);
    if (!m_refetching)
        setMark(0.3 + 0.7 * m_downLoadRate, false);
    saveSoon();
    emit loadProgress();
}

bool DownLoadFromServer::onRefused(const platform::HttpRequest::Answer &answer)
{
    // A server that answers, but not with the file the stored queue names, has another lesson
    // now: its document is fetched afresh (once a start).
    using Failure = platform::HttpRequest::Failure;
    // A 404 leads to a rebuild; a 503 or a broken connection does not, and the stored queue is
    // kept for a later resume. rebuildQueue() stands last because it acts: it must run only when
    // the other tests hold.
    return (answer.ok || answer.failure == Failure::Status || answer.failure == Failure::Empty) &&
           answer.status < 500 && rebuildQueue();
}

// Outside a refetch, files must arrive in the order of the plan, because a record always takes the
// head of its queue and derives the picture index from what remains.
void DownLoadFromServer::onKept(const LessonFiles::File &file)
{
    if (m_refetching) {
        // Its record stands; only the note goes.
        QStringList noted = store()->get(key("refetch")).toStringList();
        noted.removeAll(file.relative);
        store()->set(key("refetch"), noted);
        ++m_haveDownLoadNum;
    } else if (file.sound) {
        recordSound(file.relative);
    } else {
        recordPicture(file.relative);
    }
}

void DownLoadFromServer::recordSound(const QString &relative)
{
    // Leaves the list of the next sound at the front; without it the index below would be that of
    // a picture with no sounds left.
    dropSoundQueueEmpties();
    const qsizetype p = qsizetype(m_allLength) - m_mp3Array.size();
    QVariantList pending = m_mp3Array.first().toList();
    const QVariantMap line = pending.takeFirst().toMap();
    // Pictures without sounds are skipped by the queue, so the records may lag behind: for p = 2
    // with one list so far, two empty ones are added.
    padTo(m_mp3UrlArray, p + 1, QVariantList());
    QVariantList lines = m_mp3UrlArray.at(p).toList();
    lines.append(QVariantMap{{lesson::MP3, platform::PrivateStorage::url(relative).toString()},
                             {lesson::E_SUB, line.value(QStringLiteral("subTxt"))},
                             {lesson::C_SUB, line.value(QStringLiteral("localSubTxt"))}});
    m_mp3UrlArray[p] = lines;
    ++m_haveDownLoadNum;
    if (pending.isEmpty())
        m_mp3Array.removeFirst();
    else
        m_mp3Array[0] = pending;
    // Count, records and remaining queue are set together, so any save that follows holds a state
    // from which a resume neither repeats nor skips a sound.
    store()->set(key("haveDownLoadNum"), qint64(m_haveDownLoadNum));
    store()->set((m_studyName + lesson::MP3_URL_ARRAY), m_mp3UrlArray);
    store()->set(key("mp3Array"), m_mp3Array);
}

void DownLoadFromServer::recordPicture(const QString &relative)
{
    const qsizetype p = qsizetype(m_allLength) - m_imageArray.size();
    // Class numbers start at 1 and entries at 0, so class 3 takes entry 2. A number outside the
    // list gives an empty entry.
    const ClassEntry entry = m_classEntries.value(m_classStr.toInt() - 1);
    QVariantMap record{{lesson::VIDEO, entry.video},
                       {lesson::PICTURE, platform::PrivateStorage::url(relative).toString()}};
    // Only the lesson's first picture carries the class key.
    if (p == 0)
        record.insert(lesson::KEY, entry.key);
    padTo(m_imageUrlArray, p + 1, QVariantMap());
    m_imageUrlArray[p] = record;
    store()->set(key("imageUrlArray"), m_imageUrlArray);
    m_imageArray.removeFirst();
    ++m_haveDownLoadNum;
    store()->set(key("haveDownLoadNum"), qint64(m_haveDownLoadNum));
    store()->set(key("imageArray"), m_imageArray);
}

void DownLoadFromServer::saveSoon()
{
    // A waiting save will include this change too, so the timer is not pushed back; steady
    // progress could otherwise delay it without end.
    if (m_saveTimer.isActive())
        return;
    // Before the first save of a run the whole interval counts as passed, so that save is made at
    // once.
    const qint64 since = m_sinceSave.isValid() ? m_sinceSave.elapsed() : kSaveIntervalMs;
    if (since >= kSaveIntervalMs)
        saveNow();
    else
        m_saveTimer.start(int(kSaveIntervalMs - since));
}

void DownLoadFromServer::saveNow()
{
    // A save still waiting is covered by this one and would only write the same state again.
    m_saveTimer.stop();
    store()->save();
    m_sinceSave.start();
}

void DownLoadFromServer::complete()
{
    // The lesson was finished before: its mark, its place in the loaded list and its neighbours
    // already stand, so only the notes are cleared.
    if (m_refetching) {
        m_refetching = false;
        store()->remove(key("refetch"));
        saveNow();
        emit loadFinish();
        return;
    }
    // Pictures without lines still get their (empty) list of line records.
    if (m_mp3UrlArray.size() < qsizetype(m_allLength)) {
        padTo(m_mp3UrlArray, m_allLength, QVariantList());
        store()->set((m_studyName + lesson::MP3_URL_ARRAY), m_mp3UrlArray);
    }
    // This key makes later starts open the lesson without a download, so it is set only after the
    // list of sounds has been filled up.
    store()->set(key("loadFinish"), QStringLiteral("finish"));
    const QVariantMap entry{{lesson::LOADED_CLASS, m_classStr}, {lesson::LOADED_LESSON, m_studyName}};
    if (!m_hasLoadArray.contains(entry))
        m_hasLoadArray.append(entry);
    // loopPlayAll() follows this order. Classes compare as text, "03" before "10", and the stable
    // sort keeps lessons of one class in the order they were added.
    std::stable_sort(m_hasLoadArray.begin(), m_hasLoadArray.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(lesson::LOADED_CLASS).toString() <
               b.toMap().value(lesson::LOADED_CLASS).toString();
    });
    store()->set(lesson::HAS_LOAD_ARRAY, m_hasLoadArray);
    setNeighbours();
    setMark(1, true);
    // The last records, the mark and the lesson's completion in one save.
    saveNow();
    // Comes last because the home screen answers a finished lesson with cleanAll(), which resets
    // the counters.
    emit loadFinish();
}

void DownLoadFromServer::setMark(double alpha, bool refresh)
{
    ChartList *chart = Config::self()->ac();
    if (!m_slotFound || !chart)
        return;
    chart->setMark({int(Config::self()->clickItemIndex()), Config::self()->clickItemName()}, alpha, refresh);
}

QString DownLoadFromServer::neighbourId(const QVariantMap &content, bool next)
{
    const QVariant neighbour =
        content.value(next ? QStringLiteral("nextLessonId") : QStringLiteral("previousLessonId"));
    return namesNoLesson(neighbour) ? QString() : idText(neighbour);
}

// Gives the neighbour's lesson id, or an empty text if there is none. The document decides whether
// a neighbour exists, and the chart decides which lesson it is, by the class one above or below
// the current one: from class 3, next looks up class 4. Without a chart or a usable class number
// the document's id is returned.
QString DownLoadFromServer::neighbourOf(const QVariantMap &content, bool next, QString *classStr) const
{
    // The document may say there is none; which lesson it is, the chart says.
    const QString named = neighbourId(content, next);
    const QString current = Config::self()->localClassStr();
    if (named.isEmpty() || !isPlainNumber(current))
        return named;
    // classStr is filled only from here on; on the earlier return it keeps the caller's value.
    const QString neighbourClass = Config::classNumber(current.toInt() + (next ? 1 : -1));
    if (classStr)
        *classStr = neighbourClass;
    ChartList *chart = Config::self()->ac();
    if (!chart)
        return named;
    const qint64 id = chart->lessonOfClass(neighbourClass);
    return id > 0 ? QString::number(id) : QString();
}

void DownLoadFromServer::setNeighbours()
{
    // Uses the same lookup as startPlay(), so a move is offered exactly when the lookup finds a
    // lesson.
    Config::self()->setHasNext(!neighbourOf(m_assets, true).isEmpty());
    Config::self()->setHasPre(!neighbourOf(m_assets, false).isEmpty());
}

void DownLoadFromServer::stopInFlight()
{
    // Raised before anything is stopped, so a document reply set off by the stopping is already
    // stale.
    ++m_generation;
    // Files not recorded go (a whole one is fetched again); what is recorded is saved now.
    m_files.stop();
    HttpNet::getInstance()->ondelHttpService();
    m_refetching = false;
    if (m_saveTimer.isActive())
        saveNow();
}

void DownLoadFromServer::cleanAll()
{
    stopInFlight();
    // Only the counters in memory are reset; the stored queue and counts stay, and the next start
    // resumes from them.
    m_allDownLoadNum = 0;
    m_haveDownLoadNum = 0;
    emit downLoadClean();
}

void DownLoadFromServer::fail()
{
    // A finished lesson opens as it is; what is still noted is fetched on the next start.
    const bool refetching = m_refetching;
    // cleanAll() clears m_refetching by way of stopInFlight(), so the flag has to be read before
    // this call.
    cleanAll();
    if (refetching)
        emit loadFinish();
    else
        emit netDisconnect();
}

void DownLoadFromServer::startPlay(const QString &direction)
{
    const bool next = direction == QLatin1String("next");
    if (!next && direction != QLatin1String("pre"))
        return;
    QString classStr;
    const QString lessonId = neighbourOf(m_assets, next, &classStr);
    if (lessonId.isEmpty()) {
        // The player offers the move only when hasNext / hasPre is set.
        qCDebug(lcDownload) << "no" << direction << "lesson after" << m_studyName;
        return;
    }
    // classStr is still empty when the current class is not a plain number, so that case is
    // refused here as well.
    if (!isPlainNumber(lessonId) || !isPlainNumber(classStr)) {
        qCWarning(lcDownload) << "refusing move to lesson" << lessonId << "from class"
                              << Config::self()->localClassStr();
        m_refused = true;
        fail();
        return;
    }
    // Set before the start, which copies the class from Config for its addresses and looks up the
    // new lesson's neighbours from it.
    Config::self()->setLocalClassStr(classStr);
    startDownLoad(lessonId);
}

void DownLoadFromServer::loopPlayAll()
{
    m_hasLoadArray = listOf(store()->get(lesson::HAS_LOAD_ARRAY));
    if (m_hasLoadArray.isEmpty())
        return;
    const QString current = Config::self()->localClassStr();
    // If the current class is not in the list it counts as the first entry, so playing goes on
    // with the second, if there is one.
    qsizetype at = 0;
    for (qsizetype i = 0; i < m_hasLoadArray.size(); ++i) {
        if (m_hasLoadArray.at(i).toMap().value(lesson::LOADED_CLASS).toString() == current) {
            at = i;
            break;
        }
    }
    // Wraps round: with three entries, 0 leads to 1 and 2 back to 0, while a single entry plays
    // itself again.
    const QVariantMap entry = m_hasLoadArray.at(at + 1 < m_hasLoadArray.size() ? at + 1 : 0).toMap();
    Config::self()->setLocalClassStr(entry.value(lesson::LOADED_CLASS).toString());
    startDownLoad(idText(entry.value(lesson::LOADED_LESSON)));
}
