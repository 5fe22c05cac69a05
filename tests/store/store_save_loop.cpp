// Saves one generation after another until it is killed; prints each completed save.
#include <QCoreApplication>
#include <cstdio>

#include "settingsstore.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    // A restarted run goes on from the generation last stored. A new file holds no value, which
    // converts to 0, so counting starts at 1.
    qint64 generation = store.get(QStringLiteral("a")).toLongLong();
    for (;;) {
        ++generation;
        // The fill byte repeats only after 251 generations, so the blob shows which save it came
        // from.
        const QByteArray block(512 * 1024, char(generation % 251));
        store.set(QStringLiteral("a"), generation);
        store.set(QStringLiteral("blob"), block);
        store.set(QStringLiteral("record"),
                  QVariantMap{{QStringLiteral("gen"), generation},
                              {QStringLiteral("list"), QVariantList{generation, generation}}});
        store.set(QStringLiteral("z"), generation);
        if (!store.save())
            return 3;
        std::printf("saved %lld\n", static_cast<long long>(generation));
        // Without the flush, a kill would lose lines still in the buffer.
        std::fflush(stdout);
    }
}
