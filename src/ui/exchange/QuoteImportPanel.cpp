/*
 * Lists the handheld's quote files from the synchronisation folder and imports or deletes the
 * selected one. aggiornaPrev refills the list; a click on a row enables Importa and Elimina. Both
 * buttons turn the current row into a path in the folder the callback returns at that moment.
 * importa opens its own connection on the session's database path and imports the file with
 * today's date. elimina deletes the file and reads the list again. Each disables both buttons
 * after a successful action.
 */
#include "ui/exchange/QuoteImportPanel.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "db/connection.h"
#include "exchange/quoteimport.h"
#include "session/session.h"
#include "ui/shell/twips.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {
// The list's column order; FileColumn holds the file name and is hidden in the view.
enum Column { CustomerColumn, DateColumn, TotalColumn, FileColumn };
}

QuoteImportPanel::QuoteImportPanel(const WindowContext &ctx, std::function<QString()> folder, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("quoteImportPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Preventivi elaborati su PockectPC:"), this));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvPrev"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("Cliente"), QStringLiteral("Data"), QStringLiteral("Totale"), QStringLiteral("Filename")});
    // The widths are given in twips and converted to pixels.
    m_list->setColumnWidth(CustomerColumn, twipsToPixels(2000));
    m_list->setColumnWidth(DateColumn, twipsToPixels(1200));
    m_list->setColumnWidth(TotalColumn, twipsToPixels(900));
    m_list->setColumnHidden(FileColumn, true);
    m_list->headerItem()->setTextAlignment(TotalColumn, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    m_importa = new QPushButton(QStringLiteral("Importa"), this);
    m_importa->setObjectName(QStringLiteral("cmdImporta"));
    m_elimina = new QPushButton(QStringLiteral("Elimina"), this);
    m_elimina->setObjectName(QStringLiteral("cmdEliminaPrev"));
    m_aggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);
    m_aggiorna->setObjectName(QStringLiteral("cmdAggiornaPrev"));
    buttons->addWidget(m_importa);
    buttons->addWidget(m_elimina);
    buttons->addStretch();
    buttons->addWidget(m_aggiorna);
    layout->addLayout(buttons);
    // Both buttons stay disabled until a row is clicked.
    setActionsEnabled(false);

    connect(m_list, &QTreeWidget::itemClicked, this, [this] { setActionsEnabled(true); });
    connect(m_importa, &QPushButton::clicked, this, &QuoteImportPanel::importa);
    connect(m_elimina, &QPushButton::clicked, this, &QuoteImportPanel::elimina);
    connect(m_aggiorna, &QPushButton::clicked, this, &QuoteImportPanel::aggiornaPrev);
}

void QuoteImportPanel::setActionsEnabled(bool enabled)
{
    m_importa->setEnabled(enabled);
    m_elimina->setEnabled(enabled);
}

// Returns the selected quote's full path and puts its customer into customer, which must not be
// null. It returns an empty string when no item is current or the list is empty, leaving customer
// untouched.
QString QuoteImportPanel::selectedPath(QString *customer) const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item || m_list->topLevelItemCount() == 0)
        return QString();
    *customer = item->text(CustomerColumn);
    return QDir(m_folder()).filePath(item->text(FileColumn));
}

void QuoteImportPanel::aggiornaPrev()
{
    const auto rows = exchange::aggiornaPrev(m_folder(), m_ctx.dialogs);
    // With no result the list keeps its old rows.
    if (!rows)
        return;
    m_list->clear();
    for (const exchange::QuoteListRow &r : *rows) {
        auto *item = new QTreeWidgetItem(m_list, {r.customer, r.date, r.total, r.fileName});
        item->setTextAlignment(TotalColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void QuoteImportPanel::importa()
{
    QString customer;
    const QString path = selectedPath(&customer);
    if (path.isEmpty())
        return;
    // A ScopedConnection on the session's database path, held for this call, rather than the
    // shared database.
    const db::ScopedConnection connection(m_ctx.session.databasePath());
    if (!connection.isOpen()) {
        m_ctx.dialogs.message(QStringLiteral("Preventivo non importato: ") + connection.error(),
                              QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    const QString numero =
        exchange::importaPrev(connection.database(), m_ctx.dialogs, path, customer, m_ctx.clock.today());
    // An empty number means nothing was imported, so the buttons stay enabled for another try.
    if (!numero.isEmpty())
        setActionsEnabled(false);
}

void QuoteImportPanel::elimina()
{
    QString customer;
    const QString path = selectedPath(&customer);
    if (path.isEmpty())
        return;
    // On false the list and the buttons stay as they are.
    if (!exchange::eliminaPrev(m_ctx.dialogs, path, customer))
        return;
    // The list is read again so the deleted file's row goes away.
    aggiornaPrev();
    setActionsEnabled(false);
}

} // namespace brevano::ui
