/*
 * Handles the customer editor's part for the ABI, CAB and bank name a customer pays Ri.Ba. from.
 * load clears the three edits, then fills them from the shared database for an existing customer.
 * A read error marks the frame unusable and shows the message in red. values, problem and write
 * serve the editor: the current texts, an ABI/CAB warning, and a deferred write that the editor
 * runs later with the customer id.
 */
#include "ui/riba/CustomerBankFrame.h"

#include "db/query.h"
#include "db/tables/customerbankstable.h"
#include "riba/bankdata.h"
#include "session/session.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace brevano::ui {

CustomerBankFrame::CustomerBankFrame(const WindowContext &ctx, QWidget *parent)
    : CustomerEditorFrame(QStringLiteral("Banca (Ri.Ba.):"), parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("bancaCliente"));
    auto *grid = new QGridLayout(this);
    // Puts a label and its edit side by side on row 0. textEdited fires only on user typing, so
    // filling the edits in load does not signal the editor that something changed.
    auto edit = [&](const QString &label, const QString &name, int limit, int column) {
        grid->addWidget(new QLabel(label, this), 0, column);
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(limit);
        grid->addWidget(e, 0, column + 1);
        connect(e, &QLineEdit::textEdited, this, &CustomerEditorFrame::edited);
        return e;
    };
    m_abi = edit(QStringLiteral("ABI:"), QStringLiteral("abi"), 5, 0);
    m_cab = edit(QStringLiteral("CAB:"), QStringLiteral("cab"), 5, 2);
    m_bank = edit(QStringLiteral("Banca:"), QStringLiteral("nomeBanca"), 50, 4);
    // Column 5 holds the bank name edit, which takes the spare width.
    grid->setColumnStretch(5, 1);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messaggio"));
    m_message->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    m_message->hide();
    // The message spans the whole second row and stays hidden until a read fails.
    grid->addWidget(m_message, 1, 0, 1, 6);
}

void CustomerBankFrame::load(std::optional<qint64> customerId)
{
    m_abi->clear();
    m_cab->clear();
    m_bank->clear();
    m_message->hide();
    // Each load starts usable. A new customer (no id) gets empty, usable fields and no database
    // read.
    m_usable = true;
    if (!customerId)
        return;
    QString error;
    const db::CustomerBankRow row =
        db::customerbanks::find(m_ctx.session.sharedDatabase(), *customerId, nullptr, &error);
    if (!error.isEmpty()) {
        m_usable = false;
        m_message->setText(db::readFailedMessage(error));
        m_message->show();
        return;
    }
    m_abi->setText(row.abi);
    m_cab->setText(row.cab);
    m_bank->setText(row.banca);
}

QStringList CustomerBankFrame::values() const
{
    return {m_abi->text(), m_cab->text(), m_bank->text()};
}

QString CustomerBankFrame::problem() const
{
    // ABI is checked before CAB, and only the first problem is reported, wrapped as a warning. The
    // result is empty when both pass.
    for (const QString &p : {riba::abiProblem(m_abi->text()), riba::cabProblem(m_cab->text())})
        if (!p.isEmpty())
            return QStringLiteral("Attenzione: %1! ").arg(p);
    return QString();
}

registry::CustomerExtraWrite CustomerBankFrame::write() const
{
    const QString abi = m_abi->text();
    const QString cab = m_cab->text();
    const QString bank = m_bank->text();
    // The texts are captured when write is called, so later edits do not change what the closure
    // saves.
    return [abi, cab, bank](const QSqlDatabase &db, qint64 customerId, QString *error) {
        return db::customerbanks::save(db, {customerId, abi, cab, bank}, error);
    };
}

} // namespace brevano::ui
