/*
 * Declares the window that shows the receipt register and edits one receipt at a time; it derives
 * from RegisterWindow and overrides its month, number and quick searches and its action handler.
 * Its state has three parts: the listed rows in m_rows, the receipt being changed (m_opened with
 * its snapshot m_loaded), and the article search results with the editor line they are meant for.
 * The editor holds a fixed array of documents::kReceiptLines lines, each with its own widgets and
 * a unit price. The public accessors expose the widgets and rows directly, and printing goes
 * through a PrintSink produced by an injectable factory.
 */
#pragma once
// Ricevute: the receipt register and the receipt editor in one window.
#include "documents/receipt.h"
#include "documents/receiptregister.h"
#include "ui/shell/RegisterWindow.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolBar;
class QTreeWidget;

namespace brevano::print {
class PrintSink;
}

namespace brevano::ui {

class ReceiptRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit ReceiptRegister(const WindowContext &context, QWidget *parent = nullptr);

    // On every opening from the toolbar: the current year's receipts (all of
    // them when "Anno corrente" is cleared).
    void apri();
    void aggiorna(const QList<documents::ReceiptRow> &rows);
    void aggiornamento(); // the quick search
    void monthSearch() override;
    void numberSearch() override;

    void nuova();
    void modifica();
    void elimina();
    void salva(); // "Salva" or "Aggiorna"
    void annulla();
    void printAll();       // "Avvia"
    void printShownList(); // "Stampa Lista ricevute visualizzate"
    void selectRow(int index);

    // The article search of line k: opened, or closed when it is open.
    void toggleArticles(int line);
    void insertArticle(); // "Inserisci"

    using SinkFactory = std::function<std::unique_ptr<print::PrintSink>()>;
    // Replaces any earlier factory; until this is called m_sinkFactory is an empty std::function.
    void setPrintSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }

    // Returns a reference into the list kept by m_rows, so it follows later refreshes and is valid
    // only while the window lives.
    const QList<documents::ReceiptRow> &rows() const { return m_rows.rows(); }
    QComboBox *fieldChoice() const { return m_field; }
    QCheckBox *currentYearBox() const { return m_currentYear; }
    QCheckBox *immediateBox() const { return m_immediate; }
    QGroupBox *editorFrame() const { return m_editor; }
    QGroupBox *printFrame() const { return m_printFrame; }
    QGroupBox *articleFrame() const { return m_articles; }
    QLineEdit *numberField() const { return m_number; }
    QDateEdit *dateField() const { return m_date; }
    // k must lie in 0..kReceiptLines-1: std::array's operator[] does no bounds check, so any other
    // index is undefined behaviour, and this holds for each per-line accessor below.
    QLineEdit *lineText(int k) const { return m_lines[k].text; }
    QLineEdit *lineQuantity(int k) const { return m_lines[k].quantity; }
    QSpinBox *lineSpin(int k) const { return m_lines[k].spin; }
    QLineEdit *lineAmount(int k) const { return m_lines[k].amount; }
    // Returns a stored number rather than a widget, so it can differ from what the line's fields
    // show.
    double lineUnitPrice(int k) const { return m_lines[k].unitPrice; }
    QLabel *totalQuantity() const { return m_totalQuantity; }
    QLabel *totalAmount() const { return m_totalAmount; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *listButton() const { return m_listPrint; }
    QLineEdit *articleSearch() const { return m_articleSearch; }
    QComboBox *articleField() const { return m_articleField; }
    QTreeWidget *articleList() const { return m_articleList; }
    QPushButton *insertButton() const { return m_insert; }

protected:
    void actionTriggered(RegisterAction id) override;
    // The base class's quick search is routed to aggiornamento, so both entry points run the same
    // search.
    void quickSearch() override { aggiornamento(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One row of the receipt editor: the widget pointers start null and are assigned when the
    // editor is built, while unitPrice starts at 0 and is kept apart from the visible fields.
    struct Line {
        QLineEdit *text = nullptr;
        QLineEdit *quantity = nullptr;
        QSpinBox *spin = nullptr;
        QLineEdit *amount = nullptr;
        double unitPrice = 0;
    };

    void buildEditor();
    void buildArticleFrame();
    void buildPrintFrame();
    void svuotaric();
    // Takes the date to show separately from the number and year that identify the receipt.
    void load(qint64 number, int year, const QDate &shownDate);
    void quantityChanged(int line, int value);
    void updateTotals();
    void searchArticles();
    void showReceipt(qint64 number, int year);
    void rowClicked();

    RegisterRows<documents::ReceiptRow> m_rows;
    // Holds (number, year) in the same order that load and showReceipt take them; it is empty when
    // no receipt is open for change.
    std::optional<std::pair<qint64, int>> m_opened; // the receipt being changed
    db::RowSnapshot m_loaded;                       // its row as read when opened
    QList<documents::ReceiptArticle> m_found;
    // Starts at -1, which lies outside the valid line indices 0..kReceiptLines-1 and so names no
    // line.
    int m_articleLine = -1;
    SinkFactory m_sinkFactory;

    // Every widget pointer from here on starts null, so none may be used before the window has
    // built its widgets.
    QComboBox *m_field = nullptr;
    QCheckBox *m_immediate = nullptr;
    QCheckBox *m_currentYear = nullptr;
    QCheckBox *m_byMonth = nullptr;
    QCheckBox *m_byNumber = nullptr;
    QGroupBox *m_printFrame = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_listPrint = nullptr;

    QGroupBox *m_editor = nullptr;
    QLineEdit *m_number = nullptr;
    QDateEdit *m_date = nullptr;
    // The editor always has exactly kReceiptLines lines; the count is fixed at compile time, not
    // by the data loaded.
    std::array<Line, documents::kReceiptLines> m_lines;
    QLabel *m_totalQuantity = nullptr;
    QLabel *m_totalAmount = nullptr;
    QPushButton *m_save = nullptr;

    QGroupBox *m_articles = nullptr;
    QLineEdit *m_articleSearch = nullptr;
    QComboBox *m_articleField = nullptr;
    QTreeWidget *m_articleList = nullptr;
    QPushButton *m_insert = nullptr;
};

} // namespace brevano::ui
