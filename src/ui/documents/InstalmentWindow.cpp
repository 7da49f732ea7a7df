/*
 * A dialog that enters or changes one instalment of a single invoice. The caller builds it with
 * the invoice reference and a callback, then calls startNew or startChange to fill the fields;
 * both first reread the balance warning from the shared database. save passes the four field
 * values and m_id to saveInstalment, where 0 means a new row. Each refused, missing or failed
 * outcome is shown in a message box and leaves the window open. Only on success does it run the
 * callback and close, and because the dialog deletes itself on close, callers must not use its
 * pointer afterwards.
 */
#include "ui/documents/InstalmentWindow.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "documents/duedates.h"
#include "session/session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brevano::ui {

InstalmentWindow::InstalmentWindow(const WindowContext &ctx, const documents::InvoiceRef &invoice,
                                   std::function<void()> saved, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_invoice(invoice), m_saved(std::move(saved))
{
    setObjectName(QStringLiteral("ScadenzeIns"));
    setWindowTitle(QStringLiteral("Scadenza:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // With this attribute, both the Annulla button and the close() in save destroy the dialog, so
    // the widget pointers returned by the accessors stop being valid too.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *grid = new QGridLayout(this);
    m_valuta = new QDateEdit(m_ctx.clock.today(), this);
    m_valuta->setCalendarPopup(true);
    m_valuta->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_importo = new QLineEdit(QStringLiteral("0"), this);
    m_importo->setAlignment(Qt::AlignRight);
    m_stato = new QComboBox(this);
    // The item order matters: index 0 is kInsoluto and index 1 is kPagato, and startNew and
    // startChange set the state by these indices.
    m_stato->addItems({QString::fromLatin1(documents::kInsoluto), QString::fromLatin1(documents::kPagato)});
    m_descrizione = new QLineEdit(this);
    m_descrizione->setMaxLength(255);
    m_descrizione->setMinimumWidth(260);

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("scadenzeAvviso"));
    m_warning->setStyleSheet(QStringLiteral("color: red"));
    m_warning->setWordWrap(true);
    m_warning->setMaximumWidth(360);
    m_warning->hide();

    grid->addWidget(m_warning, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Valuta:"), this), 1, 0);
    grid->addWidget(m_valuta, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Importo:"), this), 2, 0);
    grid->addWidget(m_importo, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stato:"), this), 3, 0);
    grid->addWidget(m_stato, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), 4, 0);
    grid->addWidget(m_descrizione, 4, 1);

    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_save = new QPushButton(QStringLiteral("Inserisci"), this);
    m_save->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    grid->addLayout(buttons, 5, 0, 1, 2);
    // layout() is the grid built above. The fixed-size constraint resizes the dialog to its size
    // hint, so showing or hiding the warning grows or shrinks the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_save, &QPushButton::clicked, this, &InstalmentWindow::save);
}

void InstalmentWindow::checkInstalments()
{
    // What the amounts must come to, while the user changes one of them.
    const QString message =
        documents::instalmentBalance(m_ctx.session.sharedDatabase(), m_invoice.number, m_invoice.year).message();
    m_warning->setText(message);
    // An empty message hides the label, so it takes no room in the fixed-size layout.
    m_warning->setVisible(!message.isEmpty());
}

void InstalmentWindow::startNew()
{
    checkInstalments();
    // Resetting the id to 0 makes the next save insert a row instead of updating the row that
    // startChange last loaded.
    m_id = 0;
    m_stato->setCurrentIndex(0);
    m_valuta->setDate(m_ctx.clock.today());
    m_save->setText(QStringLiteral("Inserisci"));
    // The default description is built for the kInsoluto state set above. Choosing another state
    // later does not rewrite it.
    m_descrizione->setText(
        documents::instalmentDescription(QString::fromLatin1(documents::kInsoluto), m_invoice.number));
    // The amount text is not reset here, so it keeps its last value; selecting it all lets the
    // first keystroke replace it.
    m_importo->setFocus();
    m_importo->selectAll();
}

void InstalmentWindow::startChange(const documents::InstalmentRow &row)
{
    checkInstalments();
    m_id = row.id;
    // A stored due date that is not valid falls back to today.
    m_valuta->setDate(row.scadenza.isValid() ? row.scadenza : m_ctx.clock.today());
    m_importo->setText(plainNumber(row.avere));
    m_descrizione->setText(row.descrizione);
    // The comparison ignores case, so any spelling of kPagato selects index 1. Every other text,
    // empty included, shows index 0.
    m_stato->setCurrentIndex(row.stato.compare(QLatin1String(documents::kPagato), Qt::CaseInsensitive) == 0 ? 1 : 0);
    m_save->setText(QStringLiteral("Aggiorna"));
}

bool InstalmentWindow::save()
{
    // The amount is passed as the raw text typed. Any checking of it is left to saveInstalment,
    // and a Refused outcome puts the focus back on this field.
    const documents::InstalmentInput input{m_valuta->date(), m_importo->text(), m_stato->currentText(),
                                           m_descrizione->text()};
    const documents::InstalmentSave r =
        documents::saveInstalment(m_ctx.session.sharedDatabase(), m_invoice, m_id, input);
    switch (r.outcome) {
    case documents::InstalmentWrite::Done: break;
    // The row being changed no longer exists. Nothing is written and the window stays open.
    case documents::InstalmentWrite::NotFound:
        m_ctx.dialogs.message(QStringLiteral("La scadenza non esiste più: nessuna modifica salvata."),
                              QStringLiteral("Attenzione"), MessageIcon::Warning);
        return false;
    case documents::InstalmentWrite::Refused:
        m_ctx.dialogs.message(r.message, QStringLiteral("Attenzione"), MessageIcon::Warning);
        m_importo->setFocus();
        return false;
    case documents::InstalmentWrite::Failed:
        m_ctx.dialogs.message(r.message, QStringLiteral("Errore"), MessageIcon::Critical);
        return false;
    }
    // The callback runs while the dialog still exists, before close() deletes it.
    if (m_saved)
        m_saved();
    close();
    return true;
}

} // namespace brevano::ui
