#include "ui/einvoice/EInvoiceExport.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "einvoice/einvoicefile.h"
#include "session/session.h"
#include "ui/shell/UserSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

namespace brevano::ui {

namespace {

const auto kFolderKey = QStringLiteral("fatturaElettronica/cartella");

// A function-local static that starts as an empty std::function; while it is empty, einvoiceFolder
// falls back to the Qt directory dialog.
EInvoiceFolderChooser &chooser()
{
    static EInvoiceFolderChooser c;
    return c;
}

} // namespace

void setEInvoiceFolderChooser(EInvoiceFolderChooser c)
{
    chooser() = std::move(c);
}

QString einvoiceFolder(const WindowContext &ctx, QWidget *parent)
{
    QSettings settings = userSettings();
    // The kept folder is reused only while it still exists; a vanished one is not returned but
    // still serves as the dialog's starting point.
    const QString kept = settings.value(kFolderKey).toString();
    if (!kept.isEmpty() && QDir(kept).exists())
        return kept;
    const QString start = kept.isEmpty() ? ctx.session.workingFolder() : kept;
    const QString chosen =
        chooser()
            ? chooser()(start)
            : QFileDialog::getExistingDirectory(parent, QStringLiteral("Cartella delle fatture elettroniche"), start);
    // Cancelling returns an empty string and leaves the stored setting untouched.
    if (chosen.isEmpty())
        return QString();
    settings.setValue(kFolderKey, chosen);
    // sync forces the write so that a failure shows up in status(); the chosen folder is returned
    // either way and simply asked for again next time.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        ctx.dialogs.message(QStringLiteral("La cartella scelta non è stata ricordata: verrà chiesta di nuovo."),
                            QStringLiteral("Attenzione"), MessageIcon::Warning);
    return chosen;
}

bool exportEInvoice(const WindowContext &ctx, qint64 number, int year, QWidget *parent)
{
    const QString folder = einvoiceFolder(ctx, parent);
    if (folder.isEmpty())
        return false;
    const einvoice::EInvoiceFileResult r = einvoice::writeEInvoiceFile(
        ctx.session.sharedDatabase(), ctx.session.settings(), number, year, folder, ctx.clock.today());
    if (r.written()) {
        ctx.status.setPanel(1, QStringLiteral("Fattura elettronica:"));
        ctx.status.setPanel(2, QDir::toNativeSeparators(r.path));
        return true;
    }
    // Only the Failed outcome gets the critical icon; every other outcome that wrote nothing is
    // shown as a warning.
    ctx.dialogs.message(r.message(number, year), QStringLiteral("Fattura elettronica"),
                        r.outcome == einvoice::EInvoiceFileResult::Outcome::Failed ? MessageIcon::Critical
                                                                                   : MessageIcon::Warning);
    return false;
}

int exportEInvoices(const WindowContext &ctx, const QList<QPair<qint64, int>> &invoices, QWidget *parent)
{
    // An empty list returns 0 before the folder is asked for, so no dialog appears.
    if (invoices.isEmpty())
        return 0;
    const QString folder = einvoiceFolder(ctx, parent);
    if (folder.isEmpty())
        return 0;
    int written = 0;
    QStringList refused;
    // The folder is chosen once for the whole list, and a refusal does not stop the loop: with 5
    // invoices of which 2 are refused, the status line reads "3 di 5 salvate in …" and a single
    // message shows the two reasons separated by a blank line.
    for (const auto &[number, year] : invoices) {
        const einvoice::EInvoiceFileResult r = einvoice::writeEInvoiceFile(
            ctx.session.sharedDatabase(), ctx.session.settings(), number, year, folder, ctx.clock.today());
        if (r.written())
            ++written;
        else
            refused << r.message(number, year);
    }
    ctx.status.setPanel(1, QStringLiteral("Fatture elettroniche:"));
    ctx.status.setPanel(2, QStringLiteral("%1 di %2 salvate in %3")
                               .arg(written)
                               .arg(invoices.size())
                               .arg(QDir::toNativeSeparators(folder)));
    if (!refused.isEmpty())
        ctx.dialogs.message(refused.join(QStringLiteral("\n\n")), QStringLiteral("Fattura elettronica"),
                            MessageIcon::Warning);
    return written;
}

} // namespace brevano::ui
