/*
 * Shows one customer's special prices and lets the user add or remove them. The upper list
 * (aggiorna2) reads the customer's prices. Aggiungi cycles through three states: Closed opens the
 * article picker, NotReady closes it again, and Ready saves the chosen article at the typed price.
 * The picker's list refills from the search text on each keystroke (aggiorna3). Clicking an
 * article copies it and its price into the fields, and every change of the price re-runs
 * controlloCLI, which colours the button red or green.
 */
#include "ui/registry/CustomerPricesPanel.h"

#include "app/dialogs.h"
#include "app/numberformat.h"
#include "registry/articlecustomerprices.h"
#include "session/session.h"
#include "ui/shell/twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using namespace registry;

namespace {

QTreeWidget *makeList(QWidget *parent, const QString &name, const QStringList &headers, const QList<int> &widthsTwips)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headers);
    for (int i = 0; i < widthsTwips.size(); ++i) {
        // A width of zero hides the column, so the ID and CO columns carry data that is not shown.
        if (widthsTwips[i] == 0)
            list->setColumnHidden(i, true);
        else
            list->setColumnWidth(i, twipsToPixels(widthsTwips[i]));
    }
    // Only the header of column 1 (Prezzo) is right-aligned here; each item sets its own alignment
    // when it is added.
    list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    return list;
}

QString priceText(double value)
{
    // Formats with digit grouping and always two decimals; the separator characters come from
    // formatNumber.
    return formatNumber(value, QStringLiteral("###,###,##0.00"));
}

} // namespace

CustomerPricesPanel::CustomerPricesPanel(const WindowContext &ctx, qint64 customerId, const QString &customerName,
                                         QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_customerId(customerId), m_customerName(customerName)
{
    setObjectName(QStringLiteral("pricesPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);

    m_prices =
        makeList(this, QStringLiteral("lvPrezzi"),
                 {QStringLiteral("Descrizione"), QStringLiteral("Prezzo"), QStringLiteral("ID"), QStringLiteral("CO")},
                 {2400, 1000, 0, 0});
    layout->addWidget(m_prices, 1);
    // Elimina turns on only after a click on a row of a non-empty list, and aggiorna2 turns it off
    // again.
    connect(m_prices, &QTreeWidget::itemClicked, this,
            [this] { m_elimina->setEnabled(m_prices->topLevelItemCount() > 0); });

    auto *buttons = new QHBoxLayout;
    m_aggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    m_aggiungi->setObjectName(QStringLiteral("cmdAggiungi"));
    m_elimina = new QPushButton(QStringLiteral("Elimina"), this);
    m_elimina->setObjectName(QStringLiteral("cmdEliminaPrezzo"));
    m_elimina->setEnabled(false);
    buttons->addWidget(m_aggiungi);
    buttons->addWidget(m_elimina);
    layout->addLayout(buttons);
    connect(m_aggiungi, &QPushButton::clicked, this, &CustomerPricesPanel::aggiungi);
    connect(m_elimina, &QPushButton::clicked, this, &CustomerPricesPanel::elimina);

    m_picker = new QFrame(this);
    m_picker->setObjectName(QStringLiteral("articlePicker"));
    m_picker->setFrameStyle(QFrame::StyledPanel);
    auto *grid = new QGridLayout(m_picker);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione:"), m_picker), 0, 0);
    m_articleSearch = new QLineEdit(m_picker);
    m_articleSearch->setObjectName(QStringLiteral("txtArticolo"));
    grid->addWidget(m_articleSearch, 0, 1);
    m_articles = makeList(m_picker, QStringLiteral("lvArticoli"),
                          {QStringLiteral("Descrizione"), QStringLiteral("Prezzo"), QStringLiteral("CO"),
                           QStringLiteral("IVA"), QStringLiteral("IDF")},
                          {2500, 800, 0, 0, 0});
    grid->addWidget(m_articles, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Prodotto:"), m_picker), 2, 0);
    m_prodotto = new QLabel(m_picker);
    m_prodotto->setObjectName(QStringLiteral("lblProdotto"));
    grid->addWidget(m_prodotto, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prezzo:"), m_picker), 3, 0);
    m_price = new QLineEdit(m_picker);
    m_price->setObjectName(QStringLiteral("txtPrezzo"));
    grid->addWidget(m_price, 3, 1);
    layout->addWidget(m_picker, 1);
    m_picker->hide();

    connect(m_articleSearch, &QLineEdit::textChanged, this, &CustomerPricesPanel::aggiorna3);
    connect(m_articles, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { chooseArticle(m_articles->indexOfTopLevelItem(item)); });
    // textEdited fires only for user typing, so the setText below, which emits only textChanged,
    // does not run this handler again.
    connect(m_price, &QLineEdit::textEdited, this, [this](const QString &text) {
        // A typed point is the decimal comma.
        if (text.contains(u'.')) {
            const int pos = m_price->cursorPosition();
            m_price->setText(QString(text).replace(u'.', u','));
            // Swapping one character for another keeps the length, so the saved cursor position
            // still points to the same place.
            m_price->setCursorPosition(pos);
        }
    });
    connect(m_price, &QLineEdit::textChanged, this, &CustomerPricesPanel::updateAddState);
    // Starting in Closed leaves the button with its default style.
    setAddState(AddState::Closed);
}

void CustomerPricesPanel::aggiorna2()
{
    QList<CustomerPrice> rows;
    QString error;
    if (!customerPrices(m_ctx.session.sharedDatabase(), m_customerId, &rows, &error)) {
        showError(error);
        return;
    }
    m_prices->clear();
    for (const CustomerPrice &p : rows) {
        auto *item =
            new QTreeWidgetItem(m_prices, {p.descrizione, priceText(p.prezzo), QString::number(p.idCliente), p.co});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A reload drops the selection, so Elimina waits for a new click.
    m_elimina->setEnabled(false);
}

void CustomerPricesPanel::aggiorna3()
{
    QString error;
    if (!baseArticles(m_ctx.session.sharedDatabase(), m_articleSearch->text(), &m_articleRows, &error)) {
        showError(error);
        return;
    }
    m_articles->clear();
    for (const BaseArticle &a : std::as_const(m_articleRows)) {
        auto *item = new QTreeWidgetItem(
            m_articles, {a.descrizione, priceText(a.prezzo), a.co, a.iva.toString(), a.idFornitore.toString()});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

bool CustomerPricesPanel::controlloCLI() const
{
    // With no article chosen, the reference price is 0.0, and the third argument tells
    // controlloCLI that none is chosen.
    return registry::controlloCLI(m_price->text(), m_article ? m_article->prezzo : 0.0, m_article.has_value());
}

void CustomerPricesPanel::chooseArticle(int row)
{
    // Clicks that do not match a loaded article row are ignored; indexOfTopLevelItem gives -1 for
    // an item not in the list.
    if (row < 0 || row >= m_articleRows.size())
        return;
    m_article = m_articleRows.at(row);
    m_prodotto->setText(m_article->descrizione);
    // Setting the price emits textChanged and so runs updateAddState; the explicit call below also
    // covers a price whose text did not change.
    m_price->setText(plainNumber(m_article->prezzo));
    updateAddState();
}

void CustomerPricesPanel::updateAddState()
{
    // In Closed the picker is hidden, so a price change cannot turn the button green.
    if (m_state != AddState::Closed)
        setAddState(controlloCLI() ? AddState::Ready : AddState::NotReady);
}

void CustomerPricesPanel::setAddState(AddState state)
{
    m_state = state;
    switch (state) {
    case AddState::Closed: m_aggiungi->setStyleSheet(QString()); break;
    // The red tint marks the picker as open but not ready to save; pressing Aggiungi in this state
    // closes the picker.
    case AddState::NotReady: m_aggiungi->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 192);")); break;
    case AddState::Ready: m_aggiungi->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);")); break;
    }
}

void CustomerPricesPanel::aggiungi()
{
    switch (m_state) {
    case AddState::Closed:
        m_picker->show();
        setAddState(AddState::NotReady);
        aggiorna3();
        m_articleSearch->setFocus();
        return;
    case AddState::NotReady:
        m_picker->hide();
        setAddState(AddState::Closed);
        return;
    case AddState::Ready: break;
    }
    // The save runs only with an accepted price and a chosen article.
    if (!controlloCLI() || !m_article)
        return;
    const double price = *customerPriceValue(m_price->text());
    QString error;
    if (addCustomerPrice(m_ctx.session.sharedDatabase(), m_customerId, m_customerName, *m_article, price, m_ctx.status,
                         &error)
        == CustomerPriceAdd::Failed) {
        showError(error);
        return;
    }
    m_picker->hide();
    setAddState(AddState::Closed);
    aggiorna2();
}

void CustomerPricesPanel::elimina()
{
    QTreeWidgetItem *item = m_prices->currentItem();
    if (!item || m_prices->topLevelItemCount() == 0)
        return;
    QString error;
    // The hidden column 3 (CO) of the current row, together with the customer id, names the price
    // to delete.
    if (!deleteCustomerPrice(m_ctx.session.sharedDatabase(), item->text(3), m_customerId, &error)) {
        showError(error);
        return;
    }
    aggiorna2();
}

void CustomerPricesPanel::showError(const QString &error)
{
    m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
}

} // namespace brevano::ui
