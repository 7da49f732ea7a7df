#include "ui/documents/InvoiceRegister.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/numberformat.h"
#include "app/dialogs.h"
#include "session/session.h"
#include "session/settings.h"
#include "documents/duedates.h"
#include "ui/shell/CaptionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SearchFrames.h"
#include "ui/shell/twips.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/print/InvoicePrint.h"
#include "reports/duedatelistprint.h"
#include "ui/print/PaymentListPrint.h"
#include "ui/print/RegisterListPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

QIcon stateIcon(int icon)
{
    static QIcon icons[3];
    QIcon &i = icons[icon - 1];
    if (i.isNull()) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colours[3] = {QColor(210, 60, 50), QColor(170, 170, 170), QColor(60, 160, 80)};
        painter.setBrush(colours[icon - 1]);
        painter.setPen(Qt::darkGray);
        painter.drawEllipse(2, 2, 12, 12);
        i = QIcon(p);
    }
    return i;
}

// An invoice whose instalments no longer add up to its total: an amber
// triangle in place of the payment state, which cannot be trusted.
QIcon mismatchIcon()
{
    static QIcon icon;
    if (icon.isNull()) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(240, 170, 20));
        painter.setPen(QColor(150, 90, 0));
        painter.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        painter.drawPoint(QPointF(8, 12));
        icon = QIcon(p);
    }
    return icon;
}

const QColor kMismatchColour(170, 70, 0);


} // namespace

InvoiceRegister::InvoiceRegister(MainWindow &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Fatture"));
    setWindowTitle(QStringLiteral("Fatture:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));
    auto *layout = new QVBoxLayout(this);

    m_toolbar = captionToolbar(this,
                               {QStringLiteral("Nuova"), QStringLiteral("|"),
                                QStringLiteral("Gestione"), QStringLiteral("Modifica"), QStringLiteral("Elimina"), QStringLiteral("|"),
                                QStringLiteral("Stampa"), QStringLiteral("|"),
                                QStringLiteral("Cerca")},
                               [this](const QString &caption) { toolbarClicked(caption); });
    action(QStringLiteral("Stampa"))->setToolTip(QStringLiteral("Stampa le fatture visibili..."));
    enableRowActions(false);
    layout->addWidget(m_toolbar);

    auto *quick = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    auto *q = new QHBoxLayout(quick);
    m_search = new QLineEdit(quick);
    m_search->installEventFilter(this);
    m_field = new QComboBox(quick);
    m_field->addItems({QStringLiteral("Fattura"), QStringLiteral("Cliente"), QStringLiteral("Data")});
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito."), quick);
    m_currentYear = new QCheckBox(QStringLiteral("Anno corrente"), quick);
    m_currentYear->setChecked(true);
    m_byMonth = new QCheckBox(QStringLiteral("Cerca per mese"), quick);
    m_byNumber = new QCheckBox(QStringLiteral("Cerca per numero"), quick);
    q->addWidget(m_search, 1);
    q->addWidget(new QLabel(QStringLiteral("In:"), quick));
    q->addWidget(m_field);
    for (QCheckBox *c : {m_immediate, m_currentYear, m_byMonth, m_byNumber})
        q->addWidget(c);
    layout->addWidget(quick);

    m_monthFrame = new MonthSearchFrame(this);
    layout->addWidget(m_monthFrame);

    m_numberFrame = new QGroupBox(QStringLiteral("Numerica: "), this);
    auto *ng = new QHBoxLayout(m_numberFrame);
    m_from = new QLineEdit(m_numberFrame);
    m_until = new QLineEdit(m_numberFrame);
    m_from->setMaxLength(6);
    m_until->setMaxLength(6);
    m_numberYear = new YearChooser(m_numberFrame);
    auto *numberButton = new QPushButton(QStringLiteral("Cerca..."), m_numberFrame);
    ng->addWidget(new QLabel(QStringLiteral("Dal:"), m_numberFrame));
    ng->addWidget(m_from);
    ng->addWidget(new QLabel(QStringLiteral("Al:"), m_numberFrame));
    ng->addWidget(m_until);
    ng->addWidget(m_numberYear);
    ng->addWidget(numberButton);
    ng->addStretch();
    m_numberFrame->hide();
    layout->addWidget(m_numberFrame);

    buildPrintFrame();
    layout->addWidget(m_printFrame);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Fattura"), QStringLiteral("Data"), QStringLiteral("Cliente"),
                             QStringLiteral("Totale"), QStringLiteral("Pagata"), QStringLiteral("Residuo"),
                             QStringLiteral("Prossima Scadenza"), QStringLiteral("Note"),
                             QStringLiteral("Metodo di Pagamento"), QStringLiteral("ClienteId")});
    const int widths[] = {1500, 1500, 1500, 1500, 1500, 1500, 2000, 2000, 2000, 0};
    for (int c = 0; c < 10; ++c) {
        if (widths[c])
            m_list->setColumnWidth(c, twipsToPixels(widths[c]));
        else
            m_list->setColumnHidden(c, true);
        if (c > 0)
            m_list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    layout->addWidget(m_list, 1);

    connect(m_list, &QTreeWidget::itemClicked, this, &InvoiceRegister::rowClicked);
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });
    connect(m_field, &QComboBox::currentIndexChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });
    connect(m_byMonth, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_monthFrame->start(m_main.clock().today());
        else
            m_monthFrame->hide();
    });
    connect(m_byNumber, &QCheckBox::toggled, this, [this](bool on) {
        m_numberFrame->setVisible(on);
        if (on)
            m_numberYear->setYear(currentYear());
    });
    connect(m_monthFrame, &MonthSearchFrame::searchRequested, this, &InvoiceRegister::monthSearch);
    connect(numberButton, &QPushButton::clicked, this, &InvoiceRegister::numberSearch);
}

void InvoiceRegister::buildPrintFrame()
{
    m_printFrame = new QGroupBox(QStringLiteral("  Visualizza:  "), this);
    auto *g = new QGridLayout(m_printFrame);
    Settings &s = m_main.session().settings();

    // The invoice print options are settings fields 21 to 28: they change
    // Settings at once (a choice keeps one member of its group set) and reach
    // Fatturazione.inf when the settings are saved.
    auto check = [&](const QString &caption, int line, int row, int col) {
        auto *c = new QCheckBox(caption, m_printFrame);
        c->setChecked(settingsSwitch(s, line));
        connect(c, &QCheckBox::toggled, this, [&s, line](bool on) { setSettingsSwitch(s, line, on); });
        g->addWidget(c, row, col);
        return c;
    };
    m_quantity = check(QStringLiteral("Quantità"), 21, 0, 0);
    check(QStringLiteral("Prezzo"), 22, 0, 1);
    check(QStringLiteral("Sconto"), 23, 0, 2);

    auto option = [&](const QString &caption, int line, QWidget *group) {
        auto *o = new QRadioButton(caption, group);
        o->setChecked(settingsSwitch(s, line));
        connect(o, &QRadioButton::toggled, this, [&s, line](bool on) { setSettingsSwitch(s, line, on); });
        return o;
    };

    auto *mode = new QWidget(m_printFrame);
    auto *ml = new QHBoxLayout(mode);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(option(QStringLiteral("Numerica"), 27, mode));
    ml->addWidget(option(QStringLiteral("Metratura"), 28, mode));
    g->addWidget(mode, 0, 3, 1, 2);

    auto *avvia = new QPushButton(QStringLiteral("Avvia"), m_printFrame);
    auto *list = new QPushButton(QStringLiteral("Stampa Lista Fatture visualizzate"), m_printFrame);
    g->addWidget(avvia, 0, 5);
    g->addWidget(list, 0, 6);

    auto *payments = new QWidget(m_printFrame);
    auto *pl = new QHBoxLayout(payments);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(option(QStringLiteral("Insoluti"), 24, payments));
    pl->addWidget(option(QStringLiteral("Pagati"), 25, payments));
    pl->addWidget(option(QStringLiteral("Rimessa diretta"), 26, payments));
    g->addWidget(payments, 1, 0, 1, 3);
    int column = 0;
    for (const char *caption : {"Totale", "Pagato", "Residuo"}) {
        auto *c = new QCheckBox(QString::fromUtf8(caption), m_printFrame);
        c->setObjectName(QString::fromLatin1(caption[0] == 'T' ? "tot" : caption[0] == 'P' ? "pag" : "res"));
        c->setChecked(true);
        g->addWidget(c, 1, 3 + column);
        m_listColumns[column++] = c;
    }
    auto *payList = new QPushButton(QStringLiteral("Stampa Lista fatture con pagamenti"), m_printFrame);
    payList->setObjectName(QStringLiteral("paymentListButton"));
    g->addWidget(payList, 1, 6);

    m_printMonth = new QComboBox(m_printFrame);
    for (int i = 0; i < 12; ++i)
        m_printMonth->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(monthCaption(i + 1)));
    m_printMonth->setObjectName(QStringLiteral("printMonth"));
    m_printYear = new YearChooser(m_printFrame);
    auto *dueList = new QPushButton(QStringLiteral("Stampa lista scadenze con importi"), m_printFrame);
    dueList->setObjectName(QStringLiteral("dueDateListButton"));
    g->addWidget(m_printMonth, 2, 0, 1, 2);
    g->addWidget(m_printYear, 2, 2, 1, 2);
    g->addWidget(dueList, 2, 6);

    // Every invoice in the list, in list order, printed page by page.
    connect(avvia, &QPushButton::clicked, this, &InvoiceRegister::printAll);
    connect(payList, &QPushButton::clicked, this, &InvoiceRegister::printPaymentList);
    connect(dueList, &QPushButton::clicked, this, &InvoiceRegister::printDueDateList);
    connect(list, &QPushButton::clicked, this, &InvoiceRegister::printShownList);
    m_printFrame->hide();
}

print::ListColumns InvoiceRegister::listColumns() const
{
    print::ListColumns c;
    c.totale = m_listColumns[0]->isChecked();
    c.pagato = m_listColumns[1]->isChecked();
    c.residuo = m_listColumns[2]->isChecked();
    return c;
}

void InvoiceRegister::printPaymentList()
{
    const Settings &s = m_main.session().settings();
    print::PaymentListInput input;
    input.rows = m_rows;
    input.search = {m_search->text(), m_field->currentText()};
    input.selection = s.paymentListPaid                   ? print::PaymentSelection::Pagato
        : s.paymentListDirectRemittance                   ? print::PaymentSelection::Rimessa
                                                          : print::PaymentSelection::Insoluto;
    input.columns = listColumns();
    input.today = m_main.clock().today();
    scadenzeperbanca(m_main, input);
}

void InvoiceRegister::printDueDateList()
{
    stampascadenze(m_main, m_printYear->year(), print::monthOfChoice(m_printMonth->currentText()));
}

void InvoiceRegister::printShownList()
{
    // The rows the list shows, headed with the search text and field.
    printInvoiceList(m_main, m_rows, {m_search->text(), m_field->currentText()}, listColumns(), this);
}

int InvoiceRegister::currentYear() const
{
    return m_main.clock().today().year();
}

QAction *InvoiceRegister::action(const QString &caption) const
{
    return actionByCaption(m_toolbar, caption);
}

void InvoiceRegister::enableRowActions(bool enabled)
{
    for (const char *caption : {"Gestione", "Modifica", "Elimina"})
        action(QString::fromLatin1(caption))->setEnabled(enabled);
}

void InvoiceRegister::focusSearch()
{
    m_search->setFocus();
}

void InvoiceRegister::aggiorna(const QList<documents::InvoiceRow> &rows)
{
    m_rows = rows;
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const documents::InvoiceRow &r : rows) {
        auto *item = new QTreeWidgetItem(
            {QString::number(r.fattura), plainDate(r.data), r.cliente, r.totaleText(), plainNumber(r.pagata),
             plainNumber(r.residuo), documents::dueDateText(r.proxscad), r.note, r.metodo, QString::number(r.clienteId)});
        item->setIcon(0, stateIcon(r.icon()));
        for (int c = 1; c < 10; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (r.instalmentsMismatch()) {
            item->setIcon(0, mismatchIcon());
            const QString warning = r.instalmentWarning();
            for (int c = 0; c < 10; ++c) {
                item->setToolTip(c, warning);
                item->setForeground(c, kMismatchColour);
            }
        }
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    enableRowActions(false);
    if (!rows.isEmpty()) {
        m_main.setPanel(1, QStringLiteral("Totali:"));
        m_main.setPanel(2, documents::registerTotals(rows));
    }
}

namespace {

// The rows of a read that tells its failure through error alone.
std::optional<QList<documents::InvoiceRow>> whole(const QList<documents::InvoiceRow> &rows, const QString &error)
{
    if (!error.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace

void InvoiceRegister::runSearch(const std::function<std::optional<Rows>(QString *error)> &search)
{
    LastSearch<Found>::Search again = [search] {
        Found f;
        f.rows = search(&f.error);
        return f;
    };
    if (show(again()))
        m_lastSearch.remember(std::move(again));
}

bool InvoiceRegister::show(const Found &found)
{
    if (!found.rows) {
        if (!found.error.isEmpty())
            readFailed(found.error);
        return false;
    }
    aggiorna(*found.rows);
    return true;
}

void InvoiceRegister::apri()
{
    if (!m_opened) {
        m_opened = true;
        aggiornamento();
    }
    focusSearch();
}

void InvoiceRegister::reload()
{
    const std::optional<Found> found = m_lastSearch.again();
    if (!found)
        return;
    const documents::InvoiceRow *r = selected();
    const bool wasSelected = r != nullptr;
    const qint64 number = r ? r->fattura : 0;
    const int year = r ? r->anno : 0;
    if (!show(*found))
        return;
    for (int i = 0; wasSelected && i < m_rows.size(); ++i) {
        if (m_rows[i].fattura == number && m_rows[i].anno == year) {
            m_list->setCurrentItem(m_list->topLevelItem(i));
            enableRowActions(true);
            return;
        }
    }
}

void InvoiceRegister::aggiornamento()
{
    documents::InvoiceQuickSearch s;
    s.text = m_search->text();
    s.field = static_cast<documents::InvoiceSearchField>(m_field->currentIndex());
    s.currentYear = m_currentYear->isChecked();
    s.year = currentYear();
    const documents::InvoiceSearchResult r = documents::quickSearch(m_main.session().sharedDatabase(), s);
    if (r.invalid) {
        m_main.setPanel(1, QStringLiteral("Errore:"));
        m_main.setPanel(2, QStringLiteral("Stringa di ricerca non valida!"));
        return;
    }
    if (!r.error.isEmpty()) {
        readFailed(r.error);
        return;
    }
    if (!r.run)
        return;
    m_lastSearch.remember([this, s] {
        const documents::InvoiceSearchResult again = documents::quickSearch(m_main.session().sharedDatabase(), s);
        Found f;
        f.error = again.error;
        if (f.error.isEmpty())
            f.rows = again.rows;
        return f;
    });
    aggiorna(r.rows);
}

void InvoiceRegister::readFailed(const QString &error)
{
    // The list keeps what it shows: a list cut short is never shown as whole.
    m_main.dialogs().message(error, QStringLiteral("Errore"), MessageIcon::Critical);
}

void InvoiceRegister::monthSearch()
{
    const int year = m_monthFrame->year();
    const int month = m_monthFrame->month();
    runSearch([this, year, month](QString *error) {
        return whole(documents::monthSearch(m_main.session().sharedDatabase(), year, month, error), *error);
    });
}

void InvoiceRegister::numberSearch()
{
    const QString from = m_from->text();
    const QString until = m_until->text();
    const int year = m_numberYear->year();
    runSearch([this, from, until, year](QString *error) {
        return documents::numberSearch(m_main.session().sharedDatabase(), from, until, year, error);
    });
}

void InvoiceRegister::showInvoice(qint64 number, int year)
{
    documents::InvoiceFilter f;
    f.number = number;
    f.year = year;
    runSearch([this, f](QString *error) {
        return whole(documents::invoiceRows(m_main.session().sharedDatabase(), f, error), *error);
    });
}

const documents::InvoiceRow *InvoiceRegister::selected() const
{
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

void InvoiceRegister::selectRow(int index)
{
    m_list->setCurrentItem(m_list->topLevelItem(index));
    rowClicked();
}

void InvoiceRegister::rowClicked()
{
    const documents::InvoiceRow *r = selected();
    if (!r)
        return;
    m_main.setPanel(1, QStringLiteral("Fattura:"));
    m_main.setPanel(2, QString::number(r->fattura) + QStringLiteral(" - ") + plainDate(r->data));
    enableRowActions(true);
}

void InvoiceRegister::toolbarClicked(const QString &caption)
{
    if (caption == QLatin1String("Nuova"))
        nuova();
    else if (caption == QLatin1String("Gestione"))
        gestione();
    else if (caption == QLatin1String("Modifica"))
        modifica();
    else if (caption == QLatin1String("Elimina"))
        elimina();
    else if (caption == QLatin1String("Stampa")) {
        m_printFrame->setVisible(!m_printFrame->isVisible());
        if (m_printFrame->isVisible()) {
            const QDate today = m_main.clock().today();
            m_printMonth->setCurrentIndex(today.month() - 1);
            m_printYear->setYear(today.year());
        }
    }
}

InvoiceHeaderWindow *InvoiceRegister::nuova()
{
    auto *w = new InvoiceHeaderWindow(m_main, [this](qint64 number, int year) { showInvoice(number, year); }, this);
    w->setWindowFlag(Qt::Window);
    w->startNew();
    w->show();
    return w;
}

InvoiceHeaderWindow *InvoiceRegister::modifica()
{
    const documents::InvoiceRow *r = selected();
    if (!r)
        return nullptr;
    auto *w = new InvoiceHeaderWindow(m_main, [this](qint64 number, int year) { showInvoice(number, year); }, this);
    w->setWindowFlag(Qt::Window);
    if (!w->startChange(r->fattura, r->data)) {
        delete w;
        return nullptr;
    }
    // Instalments written from the window change the residual, the next due
    // date and the totals.
    connect(w, &InvoiceHeaderWindow::instalmentsChanged, this, &InvoiceRegister::reload);
    w->show();
    return w;
}

InvoiceEditor *InvoiceRegister::gestione()
{
    const documents::InvoiceRow *r = selected();
    if (!r)
        return nullptr;
    if (!m_editor) {
        // A child window of the main window, like the print preview it opens.
        m_editor = new InvoiceEditor(m_main);
        m_main.addChild(m_editor, false);
        // The invoice's total follows its lines.
        connect(m_editor, &InvoiceEditor::bodyChanged, this, &InvoiceRegister::reload);
    } else if (auto *sub = qobject_cast<QMdiSubWindow *>(m_editor->parentWidget())) {
        m_main.mdiArea()->setActiveSubWindow(sub);
    }
    InvoiceEditor::Opening o;
    o.number = r->fattura;
    o.date = r->data;
    o.cliente = r->cliente;
    o.clienteId = r->clienteId;
    o.pagamento = r->metodo;
    o.proxscad = documents::dueDateText(r->proxscad);
    m_editor->open(o);
    return m_editor;
}

void InvoiceRegister::printAll()
{
    const QList<documents::InvoiceRow> rows = m_rows;
    for (const documents::InvoiceRow &r : rows)
        stampafattura(m_main, r.fattura, r.clienteId, plainDate(r.data), r.metodo);
}

void InvoiceRegister::elimina()
{
    const documents::InvoiceRow *r = selected();
    if (!r)
        return;
    const documents::InvoiceRow row = *r;
    const documents::InvoiceDeleteOutcome outcome =
        documents::invoice::elimina(m_main.session().sharedDatabase(), m_main.dialogs(), m_main, row);
    if (outcome == documents::InvoiceDeleteOutcome::Declined || outcome == documents::InvoiceDeleteOutcome::KeptLines)
        return;
    enableRowActions(false);
    if (outcome == documents::InvoiceDeleteOutcome::Deleted) {
        m_lastSearch.forget();
        m_rows.clear();
        m_list->clear();
    }
}

bool InvoiceRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            aggiornamento();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
