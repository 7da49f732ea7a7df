/*
 * Imports an Access archive either into the server database in use, when it is empty and the user
 * agrees, or into a new file the user chooses. run picks the archive, settles the target, then has
 * migrateJetFile copy it while a window-modal progress dialog reports each table and offers
 * cancelling. The outcome decides which message is shown. After a successful copy into a new file,
 * the user may switch to it, which first closes the child windows. The file boxes and the progress
 * hook go through replaceable callbacks, m_chooseFile and m_observe.
 */
#include "ui/exchange/JetImport.h"

#include "app/dialogs.h"
#include "db/databasecopy.h"
#include "db/databaselocation.h"
#include "legacy/jetreader.h"
#include "legacy/migrateddatabase.h"
#include "session/session.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>

namespace brevano::ui {

JetImport::JetImport(MainWindow &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("jetImport"));
    // The default chooser: save boxes offer .db files and do not ask before overwriting, open
    // boxes offer .mdb archives, and both give an empty string when cancelled.
    m_chooseFile = [this](const QString &title, const QString &start, bool save) {
        return save ? QFileDialog::getSaveFileName(&m_window, title, start,
                                                   QStringLiteral("Database (*.db);;Tutti i file (*)"), nullptr,
                                                   QFileDialog::DontConfirmOverwrite)
                    : QFileDialog::getOpenFileName(&m_window, title, start,
                                                   QStringLiteral("Archivio Access (*.mdb);;Tutti i file (*)"));
    };
}

void JetImport::run()
{
    Session &session = m_window.session();
    Dialogs &dialogs = m_window.dialogs();
    const QString archive =
        m_chooseFile(QStringLiteral("Archivio Access da importare"), session.workingFolder(), false);
    // A cancelled open box ends the import with nothing done.
    if (archive.isEmpty())
        return;
    // An empty database on a server, the one in use (just connected to), may
    // take the archive; otherwise it goes into a new file.
    const bool intoServer = offerServerInUse();
    QString target;
    if (intoServer) {
        // The open windows would show the empty database.
        if (!m_window.closeChildWindows())
            return;
        // The archive is written into the database path the session is using.
        target = session.databasePath();
    } else {
        // The proposed name is the archive's complete base name with .db, in the working folder:
        // shop.mdb proposes shop.db there.
        const QString proposed =
            QDir(session.workingFolder()).filePath(QFileInfo(archive).completeBaseName() + QStringLiteral(".db"));
        target = m_chooseFile(QStringLiteral("Salva il nuovo database"), proposed, true);
        if (target.isEmpty())
            return;
        // A name typed without a suffix gets .db, so shop becomes shop.db; a name with any other
        // suffix is kept as typed.
        if (QFileInfo(target).suffix().isEmpty())
            target += QStringLiteral(".db");
    }

    // The range is 0 to 1 until the first step sets the table's row count. With auto-close and
    // auto-reset off, the dialog stays up across tables, whose values restart from zero, until it
    // is closed below.
    QProgressDialog progress(QStringLiteral("Lettura dell'archivio..."), QStringLiteral("Annulla"), 0, 1, &m_window);
    progress.setWindowTitle(QStringLiteral("Importazione dell'archivio Access"));
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once rather than after the default delay.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    const std::unique_ptr<legacy::JetReader> reader = legacy::makeJetReader();
    const legacy::MigrationReport report =
        legacy::migrateJetFile(*reader, archive, target, [&](const legacy::MigrationProgress &step) {
            progress.setLabelText(QStringLiteral("Tabella %1 (%2 di %3): %4 righe di %5")
                                      .arg(step.table)
                                      .arg(step.tableNumber)
                                      .arg(step.tableCount)
                                      .arg(step.rows)
                                      .arg(step.tableRows));
            // The maximum is at least 1, so an empty table gives a 0 to 1 range rather than 0 to
            // 0. The value is capped at the table's row count: 120 rows of 100 show as 100 of 100.
            progress.setMaximum(int(std::max<qint64>(1, step.tableRows)));
            progress.setValue(int(std::min(step.rows, step.tableRows)));
            if (m_observe)
                m_observe(progress, step);
            // Events are processed so the dialog repaints and a click on Annulla registers;
            // returning false tells the migration to stop.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.close();

    using Outcome = legacy::MigrationReport::Outcome;
    // Every outcome but Done shows its own message and returns; Cancelled reports that no database
    // was created.
    switch (report.outcome) {
    case Outcome::Cancelled:
        dialogs.message(QStringLiteral("Importazione annullata: nessun database creato."),
                        QStringLiteral("Importazione dell'archivio Access"), MessageIcon::Information);
        return;
    case Outcome::Failed: dialogs.message(report.error, QStringLiteral("Errore"), MessageIcon::Critical); return;
    case Outcome::Refused:
        dialogs.message(report.text(), QStringLiteral("Importazione non riuscita"), MessageIcon::Critical);
        return;
    case Outcome::Done: break;
    }
    dialogs.message(report.text(), QStringLiteral("Importazione completata"), MessageIcon::Information);
    // After an import into the server in use, the status panels report it and there is no new
    // database to offer.
    if (intoServer) {
        m_window.setPanel(1, QStringLiteral("Ultima Operazione:"));
        m_window.setPanel(2, QStringLiteral("importato archivio Access in: ") + target
                                 + QStringLiteral(" - Database corrente."));
        return;
    }
    if (!dialogs.askYesNo(QStringLiteral("Aprire il nuovo database %1?").arg(QDir::toNativeSeparators(report.target)),
                          QStringLiteral("Importazione dell'archivio Access"), MessageIcon::Question))
        return;
    // The open windows show the rows of the database in use.
    if (!m_window.closeChildWindows())
        return;
    // Hands the new file named in the report to useMigratedDatabase, together with the session,
    // the dialogs and the window.
    legacy::useMigratedDatabase(session, dialogs, m_window, report.target);
}

// Asks only when the database path is a server address and holdsRows answers that it holds no
// rows. A failed check, which gives no value, or any row returns false without asking.
bool JetImport::offerServerInUse()
{
    Session &session = m_window.session();
    if (!db::isServerAddress(session.databasePath()))
        return false;
    QString reason;
    const std::optional<bool> rows = db::holdsRows(session.sharedDatabase(), &reason);
    if (!rows || *rows)
        return false;
    return m_window.dialogs().askYesNo(
        QStringLiteral("Il database %1 in uso è vuoto: importare l'archivio in questo database?")
            .arg(session.databasePath()),
        QStringLiteral("Importazione dell'archivio Access"), MessageIcon::Question);
}

QAction *addJetImportEntry(QMenu *menu, MainWindow &window)
{
    // The JetImport is a child of the window, so it lasts as long as the window and stays
    // connected to the action's trigger.
    auto *import = new JetImport(window);
    QAction *action = menu->addAction(QStringLiteral("Archivio Access (.mdb)..."));
    action->setObjectName(QStringLiteral("importaArchivioAccess"));
    QObject::connect(action, &QAction::triggered, import, &JetImport::run);
    return action;
}

} // namespace brevano::ui
