// The chart catalogue file: built into rows, each row's kind and cells looked up as the chart does.
#include <QByteArray>
#include <QVariantList>

#include "chartcatalogue.h"
#include "chartlist.h"
#include "chartslots.h"
#include "murrinview.h"

// There is no check of results here: a run fails only if one of the calls crashes or trips a
// sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    QVariantList rows;
    QString error;
    if (!ChartCatalogue::buildRows(xml, MurrinView::classIdArray, &rows, &error))
        return 0;
    ChartList chart(rows);
    for (int i = 0; i < chart.count(); ++i) {
        const QVariantMap row = chart.row(i);
        const int kind = ChartCatalogue::rowKind(row);
        // The row's kind doubles as its number of picture slots: kind 3 reads slots 0, 1 and 2.
        for (int slot = 0; slot < kind; ++slot)
            (void)row.value(chart::pictureKey(slot)).toString();
    }
    // The ids come from the app's own table, not the input, and setMark gets whatever cell the
    // lookup returns, unchecked.
    for (quint32 id : MurrinView::classIdArray) {
        const ChartList::Cell cell = chart.cellOfLesson(id);
        chart.setMark(cell, 1.0, false);
    }
    (void)chart.toCbor().toCbor();
    return 0;
}
