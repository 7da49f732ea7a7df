/*
 * Declares the dialog that shows one document line and edits it through a documents::LineEntry
 * held in m_entry. The accessors give callers the entry and the individual widgets, so they can
 * read or drive the fields directly. Editing runs through pull, apply and push; m_unsaved guards
 * typed data against a close.
 */
#pragma once
// SpeseINS: one line of a DDT, a quote or an invoice, new or changed.
#include "documents/lineentry.h"
#include "ui/shell/UnsavedEntry.h"
#include "ui/shell/WindowContext.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace brevano::ui {

class LineEntryWindow : public QDialog {
    Q_OBJECT
public:
    // refresh is called after every save, to reload the opener's lines.
    LineEntryWindow(const WindowContext &ctx, const documents::LineContext &context, std::function<void()> refresh,
                    QWidget *parent = nullptr);

    // Fills the fields from a line being changed ("Aggiorna", no closing box).
    void loadLine(const documents::DocumentLine &line);
    // Showing the box lets save keep the window open while it is unticked. While it is hidden,
    // every successful save closes the window.
    void setCloseBoxVisible(bool visible);
    // Returns whether the line was stored. On false the window stays open with the reason shown.
    bool save();
    void toggleSearch();
    // row is the position in the last search list; out-of-range values are ignored.
    void chooseSearchRow(int row);

    const documents::LineEntry &entry() const { return m_entry; }
    QPlainTextEdit *descriptionField() const { return m_articolo; }
    QLineEdit *quantityField() const { return m_q; }
    QLineEdit *priceField() const { return m_importo; }
    QLineEdit *percentField() const { return m_percent; }
    QLineEdit *discountField() const { return m_sconto; }
    QLineEdit *heightField() const { return m_alt; }
    QLineEdit *widthField() const { return m_larg; }
    QLineEdit *squareMetrePriceField() const { return m_costom2; }
    QComboBox *unitChoice() const { return m_unit; }
    QComboBox *vatChoice() const { return m_vat; }
    QComboBox *natureChoice() const { return m_nature; }
    QLabel *totalLabel() const { return m_totale; }
    QCheckBox *stockBox() const { return m_scala; }
    QCheckBox *closeBox() const { return m_close; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *infoLine() const { return m_info; }
    QGroupBox *measuresFrame() const { return m_measures; }
    QTreeWidget *searchList() const { return m_searchList; }
    QRadioButton *allOption() const { return m_all; }

protected:
    // Handles key releases on the price, discount, height, width and square-metre price fields.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The fields as the opener filled them are recorded when the window shows.
    void showEvent(QShowEvent *event) override;
    // The close box and Esc ask before dropping typed data; "Annulla" does not.
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void annulla();
    QStringList fields() const;
    void pull();
    void push();
    // Calls the given LineEntry member between pull and push, unless a push is in progress.
    void apply(void (documents::LineEntry::*event)());
    void unitChosen();
    void runSearch();

    WindowContext m_ctx;
    // Kept as a copy; loadLine sets its update flag before save passes it to saveLine.
    documents::LineContext m_context;
    // May be empty; save checks it before calling it.
    std::function<void()> m_refresh;
    documents::LineEntry m_entry;
    // True only while push writes the widgets. apply returns early and unitChosen leaves the entry
    // alone while it is set.
    bool m_pushing = false;
    // Makes showEvent record the baseline just once.
    bool m_shown = false;
    UnsavedEntry m_unsaved;

    QPlainTextEdit *m_articolo = nullptr;
    QLineEdit *m_q = nullptr;
    QComboBox *m_unit = nullptr;
    QToolButton *m_measuresButton = nullptr;
    QLineEdit *m_importo = nullptr;
    QComboBox *m_vat = nullptr;
    QLabel *m_subtot = nullptr;
    QLineEdit *m_percent = nullptr;
    QLineEdit *m_sconto = nullptr;
    QLabel *m_totale = nullptr;
    QGroupBox *m_measures = nullptr;
    QLineEdit *m_alt = nullptr;
    QLineEdit *m_larg = nullptr;
    QLineEdit *m_costom2 = nullptr;
    QLineEdit *m_mis = nullptr;
    QLineEdit *m_metr = nullptr;
    QCheckBox *m_scala = nullptr;
    QComboBox *m_nature = nullptr; // at 0 %
    QCheckBox *m_close = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_info = nullptr;

    QGroupBox *m_search = nullptr;
    QTreeWidget *m_searchList = nullptr;
    QLineEdit *m_searchText = nullptr;
    QComboBox *m_searchField = nullptr;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_customer = nullptr;
    // Rows of the last successful search, in the same order as the search list.
    QList<documents::ArticleRow> m_found;
};

} // namespace brevano::ui
