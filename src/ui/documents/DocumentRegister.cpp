#include "ui/documents/DocumentRegister.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "session/session.h"
#include "ui/shell/CaptionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SearchFrames.h"
#include "ui/shell/twips.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "db/query.h"
#include "documents/documentlookups.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

// The four state pictures: invoiced with lines, invoiced without, open with
// lines, open without.
QIcon stateIcon(int picture)
{
    static QIcon icons[4];
    QIcon &icon = icons[picture - 1];
    if (icon.isNull()) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const bool invoiced = picture <= 2;
        const bool lines = picture == 1 || picture == 3;
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(invoiced ? QColor(90, 160, 90) : QColor(240, 200, 80));
        p.drawRect(2, 1, 11, 14);
        if (lines) {
            p.setPen(QPen(Qt::black, 1));
            for (int y = 4; y <= 12; y += 3)
                p.drawLine(4, y, 11, y);
        }
        icon = QIcon(pixmap);
    }
    return icon;
}

} // namespace

DocumentRegister::DocumentRegister(MainWindow &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("DDT"));
    setWindowTitle(QStringLiteral("DDT (Documenti Di Trasporto) / Preventivi:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));
    auto *layout = new QVBoxLayout(this);

    m_toolbar = captionToolbar(this,
                               {QStringLiteral("Nuova"), QStringLiteral("|"),
                                QStringLiteral("Gestione"), QStringLiteral("Modifica"), QStringLiteral("Elimina"), QStringLiteral("|"),
                                QStringLiteral("Stampa"), QStringLiteral("|"),
                                QStringLiteral("Ricevuta")},
                               [this](const QString &caption) { toolbarClicked(caption); });
    action(QStringLiteral("Ricevuta"))->setToolTip(QStringLiteral("Crea una ricevuta della DDT o del preventivo"));
    enableRowActions(false);
    layout->addWidget(m_toolbar);

    // Quick search.
    auto *quick = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    auto *q = new QHBoxLayout(quick);
    m_search = new QLineEdit(quick);
    m_search->installEventFilter(this);
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito"), quick);
    m_byNumber = new QCheckBox(QStringLiteral("Cerca per numero"), quick);
    m_currentYear = new QCheckBox(QStringLiteral("Anno corrente"), quick);
    m_currentYear->setChecked(true);
    m_field = new QComboBox(quick);
    m_field->addItems({QStringLiteral("Numero"), QStringLiteral("Cliente"), QStringLiteral("Data")});
    m_quotes = new QCheckBox(QStringLiteral("Preventivi"), quick);
    q->addWidget(m_search, 1);
    q->addWidget(m_immediate);
    q->addWidget(m_byNumber);
    q->addWidget(m_currentYear);
    q->addWidget(new QLabel(QStringLiteral("In:"), quick));
    q->addWidget(m_field);
    q->addWidget(m_quotes);
    m_byMonth = new QCheckBox(QStringLiteral("Cerca per mese"), this);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(quick, 1);
    searchRow->addWidget(m_byMonth);
    layout->addLayout(searchRow);

    // "Numerica: "
    m_numberFrame = new QGroupBox(QStringLiteral("Numerica: "), this);
    auto *n = new QHBoxLayout(m_numberFrame);
    m_from = new QLineEdit(m_numberFrame);
    m_until = new QLineEdit(m_numberFrame);
    m_from->setMaxLength(6);
    m_until->setMaxLength(6);
    auto *rangeButton = new QPushButton(QStringLiteral("Cerca..."), m_numberFrame);
    n->addWidget(new QLabel(QStringLiteral("Dal:"), m_numberFrame));
    n->addWidget(m_from);
    n->addWidget(new QLabel(QStringLiteral("Al:"), m_numberFrame));
    n->addWidget(m_until);
    n->addWidget(rangeButton);
    n->addStretch();
    m_numberFrame->hide();
    layout->addWidget(m_numberFrame);

    m_monthFrame = new MonthSearchFrame(this);
    layout->addWidget(m_monthFrame);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("DDT"), QStringLiteral("Fattura"), QStringLiteral("Cliente"),
                             QStringLiteral("Data"), QStringLiteral("Note"), QStringLiteral("Idcliente"),
                             QStringLiteral("Idvettore")});
    for (int c = 0; c < 5; ++c)
        m_list->setColumnWidth(c, twipsToPixels(1500));
    m_list->setColumnHidden(5, true);
    m_list->setColumnHidden(6, true);
    for (int c = 1; c < 7; ++c)
        m_list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_list, 1);

    connect(m_list, &QTreeWidget::itemClicked, this, &DocumentRegister::rowClicked);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            rowClicked();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            quickSearch();
    });
    connect(m_field, &QComboBox::currentIndexChanged, this, &DocumentRegister::fieldChosen);
    connect(m_byNumber, &QCheckBox::toggled, m_numberFrame, &QWidget::setVisible);
    connect(m_byMonth, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_monthFrame->start(m_main.clock().today());
        else
            m_monthFrame->hide();
    });
    connect(rangeButton, &QPushButton::clicked, this, &DocumentRegister::rangeSearch);
    connect(m_monthFrame, &MonthSearchFrame::searchRequested, this, &DocumentRegister::monthSearch);
}

int DocumentRegister::currentYear() const
{
    return m_main.clock().today().year();
}

QAction *DocumentRegister::action(const QString &caption) const
{
    return actionByCaption(m_toolbar, caption);
}

void DocumentRegister::enableRowActions(bool enabled)
{
    for (const char *caption : {"Gestione", "Modifica", "Elimina", "Stampa", "Ricevuta"})
        action(QString::fromLatin1(caption))->setEnabled(enabled);
}

void DocumentRegister::aggiorna(const QList<documents::DocumentRow> &rows)
{
    m_rows = rows;
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const documents::DocumentRow &r : rows) {
        auto *item = new QTreeWidgetItem({r.numero, QString::number(r.idFattura), r.cliente, plainDate(r.data),
                                          r.note, QString::number(r.idCliente), QString::number(r.idVettore)});
        item->setIcon(0, stateIcon(r.statePicture()));
        for (int c = 1; c < 7; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
}

const documents::DocumentRow *DocumentRegister::selected() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return nullptr;
    const int index = m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item));
    return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

void DocumentRegister::selectRow(int index)
{
    m_list->setCurrentItem(m_list->topLevelItem(index));
    rowClicked();
}

void DocumentRegister::rowClicked()
{
    const documents::DocumentRow *r = selected();
    if (!r)
        return;
    m_main.setPanel(1, r->numero.startsWith(u'P') ? QStringLiteral("Prev.:") : QStringLiteral("DDT:"));
    m_main.setPanel(2, r->numero + QStringLiteral(" - ") + plainDate(r->data));
    enableRowActions(true);
}

void DocumentRegister::toolbarClicked(const QString &caption)
{
    if (caption == QLatin1String("Nuova"))
        nuova();
    else if (caption == QLatin1String("Gestione"))
        gestione();
    else if (caption == QLatin1String("Modifica"))
        modifica();
    else if (caption == QLatin1String("Elimina"))
        eliminaSelezionato();
    else if (caption == QLatin1String("Stampa"))
        stampa();
    else if (caption == QLatin1String("Ricevuta"))
        ricevuta();
}

DocumentHeaderWindow *DocumentRegister::nuova()
{
    auto *w = new DocumentHeaderWindow(
        m_main,
        [this](const QString &numero, int year) { showSaved(numero, year); },
        this);
    w->setWindowFlag(Qt::Window);
    w->startNew(m_quotes->isChecked());
    w->show();
    return w;
}

DocumentEditor *DocumentRegister::gestione()
{
    const documents::DocumentRow *r = selected();
    if (!r)
        return nullptr;
    // New lines of an invoiced DDT go to its invoice's year: an editor opened
    // without knowing it would put them on the wrong invoice.
    QString error;
    const qint64 annoFattura = documents::fattann(m_main.session().sharedDatabase(), r->numero, r->data, &error);
    if (!error.isEmpty()) {
        m_main.dialogs().message(db::readFailedMessage(error), QStringLiteral("Errore"), MessageIcon::Critical);
        return nullptr;
    }
    auto *editor = qobject_cast<DocumentEditor *>(m_editor.data());
    if (!editor) {
        editor = new DocumentEditor(m_main);
        m_editor = editor;
        m_main.addChild(editor, false);
        // The state pictures and notes follow the lines.
        connect(editor, &DocumentEditor::linesChanged, this, &DocumentRegister::reload);
    } else {
        m_main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(editor->parentWidget()));
    }
    DocumentEditor::Opening o;
    o.numero = r->numero;
    o.data = r->data;
    o.cliente = r->cliente;
    o.idCliente = r->idCliente;
    o.idVettore = r->idVettore;
    o.note = r->note;
    o.idFattura = r->idFattura;
    o.annoFattura = annoFattura;
    editor->open(o, true);
    return editor;
}

DocumentEditor *DocumentRegister::stampa()
{
    // The document opens in the editor as for "Gestione", which prints it.
    DocumentEditor *editor = gestione();
    if (editor)
        editor->stampa();
    return editor;
}

DocumentHeaderWindow *DocumentRegister::modifica()
{
    const documents::DocumentRow *r = selected();
    if (!r)
        return nullptr;
    auto *w = new DocumentHeaderWindow(
        m_main,
        [this](const QString &numero, int year) { showSaved(numero, year); },
        this);
    w->setWindowFlag(Qt::Window);
    if (!w->startChange(r->numero, r->data)) {
        delete w;
        return nullptr;
    }
    m_main.setPanel(1, QStringLiteral("In modifica:"));
    m_main.setPanel(2, r->numero + QStringLiteral(" - ") + plainDate(r->data));
    w->show();
    return w;
}

void DocumentRegister::eliminaSelezionato()
{
    const documents::DocumentRow *r = selected();
    if (!r)
        return;
    const documents::DocumentRow row = *r;
    const documents::DeleteOutcome outcome =
        documents::ddt::elimina(m_main.session().sharedDatabase(), m_main.dialogs(), m_main, row);
    if (outcome == documents::DeleteOutcome::Declined || outcome == documents::DeleteOutcome::KeptLines)
        return;
    enableRowActions(false);
    if (outcome == documents::DeleteOutcome::Deleted) {
        m_lastSearch.forget();
        aggiorna({});
    }
}

void DocumentRegister::ricevuta()
{
    if (const documents::DocumentRow *r = selected())
        documents::creaRicevuta(m_main.session().sharedDatabase(), m_main.dialogs(), m_main.clock(), *r);
}

void DocumentRegister::runSearch(const std::function<std::optional<Rows>(QString *error)> &search)
{
    LastSearch<Found>::Search again = [search] {
        Found f;
        f.rows = search(&f.error);
        return f;
    };
    if (show(again()))
        m_lastSearch.remember(std::move(again));
}

bool DocumentRegister::show(const Found &found)
{
    if (!found.rows) {
        // The list keeps what it shows: a list cut short is never shown as whole.
        if (!found.error.isEmpty())
            m_main.dialogs().message(found.error, QStringLiteral("Errore"), MessageIcon::Critical);
        return false;
    }
    aggiorna(*found.rows);
    return true;
}

void DocumentRegister::showSaved(const QString &numero, int year)
{
    runSearch([this, numero, year](QString *error) {
        return documents::savedDocument(m_main.session().sharedDatabase(), numero, year, error);
    });
}

void DocumentRegister::apri()
{
    if (m_opened)
        return;
    m_opened = true;
    quickSearch();
}

void DocumentRegister::reload()
{
    const std::optional<Found> found = m_lastSearch.again();
    if (!found)
        return;
    const documents::DocumentRow *r = selected();
    const bool wasSelected = r != nullptr;
    const QString numero = r ? r->numero : QString();
    const QDate data = r ? r->data : QDate();
    if (!show(*found))
        return;
    for (int i = 0; wasSelected && i < m_rows.size(); ++i) {
        if (m_rows[i].numero == numero && m_rows[i].data == data) {
            const QSignalBlocker block(m_list);
            m_list->setCurrentItem(m_list->topLevelItem(i));
            enableRowActions(true);
            return;
        }
    }
    enableRowActions(false);
}

void DocumentRegister::quickSearch()
{
    documents::QuickSearch s;
    s.text = m_search->text();
    s.field = static_cast<documents::SearchField>(m_field->currentIndex());
    s.quotes = m_quotes->isChecked();
    s.currentYear = m_currentYear->isChecked();
    s.year = currentYear();
    runSearch([this, s](QString *error) { return documents::quickSearch(m_main.session().sharedDatabase(), s, error); });
}

void DocumentRegister::fieldChosen()
{
    if (!m_immediate->isChecked() || m_field->currentIndex() != 0)
        return;
    const QString text = m_search->text();
    runSearch([this, text](QString *error) {
        return documents::numberChoiceSearch(m_main.session().sharedDatabase(), text, error);
    });
}

void DocumentRegister::rangeSearch()
{
    const QString from = m_from->text();
    const QString until = m_until->text();
    const bool currentYearOnly = m_currentYear->isChecked();
    const int year = currentYear();
    runSearch([this, from, until, currentYearOnly, year](QString *error) {
        return documents::rangeSearch(m_main.session().sharedDatabase(), from, until, currentYearOnly, year, error);
    });
}

void DocumentRegister::monthSearch()
{
    const int year = m_monthFrame->year();
    const int month = m_monthFrame->month();
    const bool quotes = m_quotes->isChecked();
    runSearch([this, year, month, quotes](QString *error) {
        return documents::monthSearch(m_main.session().sharedDatabase(), year, month, quotes, error);
    });
}

bool DocumentRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            quickSearch();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
