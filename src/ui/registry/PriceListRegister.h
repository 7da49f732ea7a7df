#pragma once
// Listino: the price-list register, a maximised child of the main window. It
// lists base articles, searches them, opens the article editor and deletes.
#include "registry/pricelistregister.h"
#include "ui/registry/ArticleEditor.h"
#include "ui/shell/NewRecordTarget.h"
#include "ui/shell/RegisterWindow.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolBar;
class QTreeView;

namespace brevano::ui {

class PriceListModel;

class PriceListRegister : public RegisterWindow, public NewRecordTarget {
    Q_OBJECT
public:
    explicit PriceListRegister(const WindowContext &context, QWidget *parent = nullptr);

    // Opening from the main toolbar: the first time, the list shows what an
    // empty quick search shows (every base article); later, the last search
    // is read again.
    void apri();
    // aggiorna with every base article (after a save, a cancel, a deletion).
    void aggiornaTutti();
    // aggiornamento: the quick search from the frame's choices.
    void aggiornamento();
    void aggiungiF() override;
    void nuovo();
    void modifica();
    void elimina(const QString &code);

    // The list, its model, the search controls.
    QTreeView *list() const { return modelList(); }
    PriceListModel *model() const { return m_model; }
    QLineEdit *searchText() const { return RegisterWindow::searchField(); }
    QCheckBox *immediate() const { return m_immediate; }
    // The choice of the column searched (the text is searchText).
    QComboBox *searchField() const { return m_in; }
    QComboBox *orderField() const { return m_order; }
    // The one article editor, while it is open.
    ArticleEditor *editor() const { return m_editor; }

protected:
    void actionTriggered(RegisterAction id) override;
    void quickSearch() override { aggiornamento(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aggiorna(const QList<registry::PriceListRow> &rows, const QString &error);
    void search(const QString &field, const QString &text, const QString &order);
    int selectedRow() const;
    QString rowKey(int row) const; // "<code> - <description>"
    void rowChosen();
    // The open editor gives way to the article asked for; false when it stays.
    bool releaseEditor();

    PriceListModel *m_model = nullptr;
    QCheckBox *m_immediate = nullptr;
    QComboBox *m_in = nullptr;
    QComboBox *m_order = nullptr;
    QPointer<ArticleEditor> m_editor;
    bool m_opened = false;
    std::function<void()> m_lastSearch; // what the list shows, to read again
};

} // namespace brevano::ui
