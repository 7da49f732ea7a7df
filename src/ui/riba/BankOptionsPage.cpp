/*
 * Edits the company's collecting bank record and, for each payment description, whether it is
 * collected by Ri.Ba. The constructor builds six line edits whose order is shared by the name,
 * label and limit tables, by the values set in load and by the row built in save. load reads the
 * bank row and the terms from the session's shared database, and on any read error it clears and
 * disables the page. save validates four fields, writes the row, then writes only the term ticks
 * that changed since load. m_loaded ties the two together: save writes nothing unless the last
 * load succeeded.
 */
#include "ui/riba/BankOptionsPage.h"

#include "db/query.h"
#include "db/tables/companybanktable.h"
#include "riba/bankdata.h"
#include "riba/ribaterms.h"
#include "session/session.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// These three tables run in parallel and are indexed like m_fields, so moving an entry in one
// without the others pairs a label with the wrong field and the wrong saved column.
const char *const kNames[6] = {"sia", "abi", "cab", "conto", "nomeBreve", "codiceFiscale"};
const char *const kLabels[6] = {
    "Codice SIA:", "ABI:", "CAB:", "Conto o IBAN:", "Nome breve (ricevute):", "Codice fiscale dell'azienda:"};
// Maximum lengths per field; for example, the account field takes up to 34 characters so an IBAN
// fits, while ABI and CAB take 5.
const int kLimits[6] = {5, 5, 5, 34, 20, 16};

} // namespace

BankOptionsPage::BankOptionsPage(const WindowContext &ctx, QWidget *parent) : OptionsPage(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("banca"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    for (int i = 0; i < 6; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QString::fromLatin1(kNames[i]));
        m_fields[i]->setMaxLength(kLimits[i]);
        form->addRow(QString::fromUtf8(kLabels[i]), m_fields[i]);
    }
    // Only hints shown in an empty field; they are not stored, so a blank short name or tax code
    // is saved as blank.
    m_fields[4]->setPlaceholderText(QStringLiteral("la ragione sociale"));
    m_fields[5]->setPlaceholderText(QStringLiteral("la partita IVA"));
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Pagamenti riscossi con Ri.Ba. (spuntati):"), this));
    m_terms = new QTreeWidget(this);
    m_terms->setObjectName(QStringLiteral("pagamentiRiba"));
    m_terms->setRootIsDecorated(false);
    m_terms->setHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Ri.Ba.")});
    m_terms->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_terms, 1);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messaggio"));
    m_message->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
}

QLineEdit *BankOptionsPage::field(const QString &name) const
{
    for (int i = 0; i < 6; ++i)
        if (name == QLatin1String(kNames[i]))
            return m_fields[i];
    return nullptr;
}

void BankOptionsPage::load()
{
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    // Reset first, so that a load that fails part way leaves save as a no-op.
    m_loaded = false;
    m_terms->clear();
    m_message->clear();
    bool ok = false;
    QString error;
    const db::CompanyBankRow row = db::companybank::read(db, &ok, &error);
    QList<riba::RibaTerm> terms;
    // Terms are read only when the bank row was read, so error holds the first failure only.
    if (ok)
        terms = riba::ribaTerms(db, &error);
    if (!error.isEmpty()) {
        // Unread values are never written back as blanks.
        m_message->setText(db::readFailedMessage(error));
        for (QLineEdit *f : m_fields)
            f->clear();
        setEnabled(false);
        return;
    }
    // Re-enables a page that an earlier failed load disabled.
    setEnabled(true);
    const QString values[6] = {row.codiceSia, row.abi, row.cab, row.conto, row.nomeBreve, row.codiceFiscale};
    for (int i = 0; i < 6; ++i)
        m_fields[i]->setText(values[i]);
    for (const riba::RibaTerm &t : terms) {
        auto *item = new QTreeWidgetItem(m_terms, {t.description, QString()});
        item->setCheckState(1, t.riba ? Qt::Checked : Qt::Unchecked);
        // Remembers the stored flag next to the tick, so save can tell which rows the user
        // changed.
        item->setData(1, Qt::UserRole, t.riba);
        // Tells whether the flag is the default taken from the description or one set by hand.
        item->setToolTip(1, t.isDefault ? QStringLiteral("Predefinito: Ri.Ba. se la descrizione inizia con "
                                                         "\"Ri.Ba.\" o \"RIBA\"")
                                        : QStringLiteral("Impostato a mano"));
    }
    m_loaded = true;
}

bool BankOptionsPage::save(QString *error)
{
    if (!m_loaded)
        return true; // nothing was read: nothing is written
    // Short name and tax code are not checked. The first non-empty message wins: with a bad SIA
    // and a bad CAB, only the SIA problem is shown and returned.
    const QString problems[4] = {riba::siaProblem(m_fields[0]->text()), riba::abiProblem(m_fields[1]->text()),
                                 riba::cabProblem(m_fields[2]->text()), riba::accountProblem(m_fields[3]->text())};
    for (const QString &p : problems) {
        if (!p.isEmpty()) {
            m_message->setText(p);
            if (error)
                *error = p;
            return false;
        }
    }
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    const db::CompanyBankRow row{m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text(),
                                 m_fields[3]->text(), m_fields[4]->text(), m_fields[5]->text()};
    // The row is written before any term, so a failed row write leaves every term untouched. A
    // term failing later leaves the earlier terms already written.
    if (!db::companybank::save(db, row, error))
        return false;
    for (int i = 0; i < m_terms->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_terms->topLevelItem(i);
        const bool riba = item->checkState(1) == Qt::Checked;
        // Unchanged rows are skipped, so an untouched list causes no term writes.
        if (riba == item->data(1, Qt::UserRole).toBool())
            continue;
        if (!riba::saveRibaTerm(db, item->text(0), riba, error))
            return false;
        // Updated after each successful write, so a retry after a failure rewrites only the rows
        // still pending.
        item->setData(1, Qt::UserRole, riba);
    }
    m_message->clear();
    return true;
}

} // namespace brevano::ui
