#pragma once
// DDT: the register of delivery notes and quotes.
#include "documents/documentregister.h"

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
    // The rows of a search, or the read error told in a message box while
    // the list keeps what it shows.
    void showResult(const std::optional<QList<documents::DocumentRow>> &rows, const QString &error);
    void rowClicked();
    void fieldChosen();
    void enableRowActions(bool enabled);
    const documents::DocumentRow *selected() const;
    int currentYear() const;

    MainWindow &m_main;
    QList<documents::DocumentRow> m_rows;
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
