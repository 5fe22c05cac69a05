#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class ChartList;

// The letter chart's catalogue: built once per app version from the packaged "XML/PngArray.xml"
// and kept in the settings store under "pngArray" + version, marks included.
class ChartCatalogue : public QObject {
    Q_OBJECT
public:
    static inline const QString CATALOGUE_FILE = QStringLiteral("XML/PngArray.xml");

    explicit ChartCatalogue(const QList<quint32> &classIdArray, QObject *parent = nullptr);

    // Makes Config's ac: the stored list when there is one, else an empty list that fills when
    // the packaged file has been read (after this call returns).
    void load();
    bool restored() const { return m_restored; }

    // "pngArray" + the app's version number.
    static QString storeKey();
    // The rows of a catalogue text in file order; false (and why) when the text is no catalogue.
    static bool buildRows(const QByteArray &xml, const QList<quint32> &classIdArray, QVariantList *rows,
                          QString *error);
    // Which row view draws a record: 3, 2 or 1 cells.
    static int rowKind(const QVariantMap &record);

signals:
    // The packaged file was read: the chart now holds its rows (or stays empty on failure).
    void loaded(bool ok);

private:
    void readFile();

    QList<quint32> m_classIdArray;
    ChartList *m_list = nullptr;
    bool m_restored = false;
};
