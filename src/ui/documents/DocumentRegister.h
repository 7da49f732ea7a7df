#pragma once
// DDT: the register of delivery notes and quotes.
#include "documents/documentregister.h"
#include "ui/shell/RegisterWindow.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace brevano::ui {

class DocumentHeaderWindow;

class DocumentRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit DocumentRegister(const WindowContext &context, QWidget *parent = nullptr);

    // Shows the rows of a search in the list.
    void aggiorna(const QList<documents::DocumentRow> &rows);
    // Opening from the main toolbar: the first time, the list shows what an
    // empty quick search shows (this year's DDTs while "Anno corrente" is
    // ticked).
    void apri();
    // Runs the last search again, keeping the selected document: the editor
    // opened from here changed its lines.
    void reload() { m_rows.reload(); }
    const QList<documents::DocumentRow> &rows() const { return m_rows.rows(); }

    DocumentHeaderWindow *nuova();
    DocumentHeaderWindow *modifica();
    class DocumentEditor *gestione();
    // Opens the selected document in the editor and prints it.
    class DocumentEditor *stampa();
    void eliminaSelezionato();
    void ricevuta();

    void quickSearch() override;
    void rangeSearch();
    void monthSearch() override;

    QCheckBox *quotesBox() const { return m_quotes; }
    QCheckBox *currentYearBox() const { return m_currentYear; }
    QCheckBox *immediateBox() const { return m_immediate; }
    QComboBox *fieldChoice() const { return m_field; }
    QCheckBox *byNumberBox() const { return m_byNumber; }
    QCheckBox *byMonthBox() const { return m_byMonth; }
    QLineEdit *fromField() const;
    QLineEdit *untilField() const;
    void selectRow(int index);

protected:
    void actionTriggered(RegisterAction id) override;
    void numberSearch() override { rangeSearch(); }

private:
    void rowClicked();
    void fieldChosen();
    // After a header window saved: the document it saved.
    void showSaved(const QString &numero, int year);

    RegisterRows<documents::DocumentRow> m_rows;
    bool m_opened = false;
    QPointer<QWidget> m_editor;
    QCheckBox *m_immediate = nullptr;
    QCheckBox *m_byNumber = nullptr;
    QCheckBox *m_currentYear = nullptr;
    QComboBox *m_field = nullptr;
    QCheckBox *m_quotes = nullptr;
    QCheckBox *m_byMonth = nullptr;
};

} // namespace brevano::ui
