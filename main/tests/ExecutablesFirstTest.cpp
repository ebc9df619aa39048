// The converter program's open dialog lists folders, then programs, then the
// other files.

#include "main/ExecutablesFirst.h"
#include "platform/tests/TempFolder.h"
#include "common/tests/FileBytes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(ExecutablesFirst, FoldersThenProgramsThenTheRest) {
    TempFolder dir("executables-first");
    for (const char* name : {"b.txt", "ODAFileConverter", "a.txt", "odaconv", "Zeta"})
        filebytes::WriteBytes(dir / name, "x");
    // Only the owner's execute bit is added; the names carry no extension that would mark them as
    // programs.
    for (const char* name : {"ODAFileConverter", "odaconv"})
        fs::permissions(dir / name, fs::perms::owner_exec, fs::perm_options::add);
    fs::create_directories(dir / "tools");

    QFileSystemModel files;
    bool loaded = false;
    // Connected before setRootPath starts the loading, so the signal cannot be missed.
    QObject::connect(&files, &QFileSystemModel::directoryLoaded, [&] { loaded = true; });
    const QModelIndex root = files.setRootPath(QString::fromStdString(dir.path().string()));
    TExecutablesFirst order;
    order.setSourceModel(&files);
    // Sorted while still empty; the proxy keeps the order as rows arrive.
    order.sort(0);
    QElapsedTimer t;
    t.start();
    // The model reads folders in another thread and delivers rows through the event loop, so
    // events must be run here, for 20 seconds at most.
    while ((!loaded || files.rowCount(root) < 6) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(files.rowCount(root), 6);

    const QModelIndex top = order.mapFromSource(root);
    QStringList names;
    for (int r = 0; r < order.rowCount(top); ++r) names << order.index(r, 0, top).data().toString();
    // Case is ignored within a group: "odaconv" precedes "ODAFileConverter" as c comes before f,
    // and "Zeta" ends the list.
    EXPECT_EQ(names, (QStringList{"tools", "odaconv", "ODAFileConverter", "a.txt", "b.txt", "Zeta"}));
}

}  // namespace
