// A save stopped half-way, in a process of its own: the tests kill it there,
// as a crash during a save would, or let it finish.
//   orbide_save_child <file> <text>
// Writes the first half of the text through the program's safe save, prints
// "writing", and writes the rest once a line arrives on standard input.
// Prints "saved" when the save succeeded.
#include "platform/TextFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: orbide_save_child <file> <text>\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray text = argv[2];
    const qsizetype half = text.size() / 2;
    bool waited = false;
    QString error;
    const bool saved = TextFile::safeSaveInPieces(
        path,
        [&](const std::function<bool(QByteArrayView)>& put) {
            if (!put(QByteArrayView(text).first(half)))
                return false;
            if (!waited) {
                waited = true;
                std::puts("writing");
                std::fflush(stdout);
                char line[16];
                if (!std::fgets(line, sizeof line, stdin))
                    return false;
            }
            return put(QByteArrayView(text).sliced(half));
        },
        &error);
    if (!saved) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::puts("saved");
    return 0;
}
