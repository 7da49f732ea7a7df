#pragma once
// DDT: the register of delivery notes and quotes.
#include "documents/documentregister.h"
#include "ui/shell/LastSearch.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace brevano::ui {

class MainWindow;
class DocumentHeaderWindow;
class MonthSearchFrame;

class DocumentRegister : public QWidget {
    Q_OBJECT
public:
    explicit DocumentRegister(MainWindow &main, QWidget *parent = nullptr);

    // Shows the rows of a search in the list.
    void aggiorna(const QList<documents::DocumentRow> &rows);
    // Opening from the main toolbar: the first time, the list shows what an
    // empty quick search shows (this year's DDTs while "Anno corrente" is
    // ticked).
    void apri();
    // Runs the last search again, keeping the selected document: the editor
    // opened from here changed its lines.
    void reload();
    const QList<documents::DocumentRow> &rows() const { return m_rows; }

    // Toolbar, dispatched on the button's caption.
    void toolbarClicked(const QString &caption);
    DocumentHeaderWindow *nuova();
    DocumentHeaderWindow *modifica();
    class DocumentEditor *gestione();
    // Opens the selected document in the editor and prints it.
    class DocumentEditor *stampa();
    void eliminaSelezionato();
    void ricevuta();

    void quickSearch();
    void rangeSearch();
    void monthSearch();

    QTreeWidget *list() const { return m_list; }
    QAction *action(const QString &caption) const;
    QLineEdit *searchField() const { return m_search; }
    QCheckBox *quotesBox() const { return m_quotes; }
    QCheckBox *currentYearBox() const { return m_currentYear; }
    QCheckBox *immediateBox() const { return m_immediate; }
    QComboBox *fieldChoice() const { return m_field; }
    QCheckBox *byNumberBox() const { return m_byNumber; }
    QCheckBox *byMonthBox() const { return m_byMonth; }
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *untilField() const { return m_until; }
    MonthSearchFrame *monthFrame() const { return m_monthFrame; }
    void selectRow(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowClicked();
    void fieldChosen();
    void enableRowActions(bool enabled);
    const documents::DocumentRow *selected() const;
    int currentYear() const;
    using Rows = QList<documents::DocumentRow>;
    // A search's rows; none with the reason when its read failed, none
    // without one when there was nothing to search for.
    struct Found {
        std::optional<Rows> rows;
        QString error;
    };
    // Shows the rows of search and keeps it as the last search.
    void runSearch(const std::function<std::optional<Rows>(QString *error)> &search);
    // The rows found, or the read error told in a message box while the list
    // keeps what it shows; whether rows were shown.
    bool show(const Found &found);
    // After a header window saved: the document it saved.
    void showSaved(const QString &numero, int year);

    MainWindow &m_main;
    QList<documents::DocumentRow> m_rows;
    LastSearch<Found> m_lastSearch;
    bool m_opened = false;
    QPointer<QWidget> m_editor;
    QToolBar *m_toolbar = nullptr;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_immediate = nullptr;
    QCheckBox *m_byNumber = nullptr;
    QCheckBox *m_currentYear = nullptr;
    QComboBox *m_field = nullptr;
    QCheckBox *m_quotes = nullptr;
    QCheckBox *m_byMonth = nullptr;
    QGroupBox *m_numberFrame = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_until = nullptr;
    MonthSearchFrame *m_monthFrame = nullptr;
};

} // namespace brevano::ui
