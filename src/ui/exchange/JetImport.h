#pragma once
// "Importa" ▸ "Archivio Access (.mdb)...": a shop's Jet archive migrated into
// a new database. The archive and the new file are chosen in file boxes, the
// copy shows its progress table by table with "Annulla", the report is shown,
// and the new database is offered as the one to use. With an empty server
// database in use, the archive may go into that one instead of a new file.
#include "legacy/jetmigration.h"

#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QAction;
class QProgressDialog;

namespace brevano::ui {

class MainWindow;

class JetImport : public QObject {
    Q_OBJECT
public:
    explicit JetImport(MainWindow &window);

    // The two file boxes (the tests answer them): save tells the new file
    // from the archive to read; "" when cancelled.
    using FileChooser = std::function<QString(const QString &title, const QString &start, bool save)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Told at every step of the copy, after the progress box shows it.
    using ProgressObserver = std::function<void(QProgressDialog &, const legacy::MigrationProgress &)>;
    void setProgressObserver(ProgressObserver observer) { m_observe = std::move(observer); }

    // The menu entry.
    void run();

private:
    // Whether the archive goes into the database in use: asked only when
    // that is an empty database on a server.
    bool offerServerInUse();

    MainWindow &m_window;
    FileChooser m_chooseFile;
    ProgressObserver m_observe;
};

// Adds the entry to menu, with its JetImport as a child of the window.
QAction *addJetImportEntry(QMenu *menu, MainWindow &window);

} // namespace brevano::ui
