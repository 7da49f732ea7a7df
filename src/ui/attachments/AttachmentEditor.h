#pragma once
// Allegati: the attachment editor. A picture is taken by dropping a file on
// the drop area or by clicking it (a file chooser), linked to quotes, DDTs
// and invoices found in the database, and saved with its link file.
#include "attachments/documentsearch.h"
#include "attachments/linkfile.h"
#include "ui/shell/UnsavedEntry.h"
#include "ui/shell/WindowContext.h"

#include <array>

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace brevano::ui {

class AttachmentRegister;

// Label1: holds the picture's name in its caption and its path as its tag;
// takes dropped files and, clicked, asks for one.
class DropArea : public QLabel {
    Q_OBJECT
public:
    explicit DropArea(QWidget *parent);
    static QString emptyCaption() { return QStringLiteral("Trascina il file qui..."); }
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

signals:
    void fileOffered(const QString &path);
    void clicked();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_tag;
};

class AttachmentEditor : public QWidget {
    Q_OBJECT
public:
    AttachmentEditor(const WindowContext &ctx, AttachmentRegister &reg, QWidget *parent = nullptr);

    // "Modifica": the picture of the attachments folder and its links.
    void openExisting(const QString &fileName);
    // A dropped or chosen file: taken only while no picture has been taken.
    void takePicture(const QString &path);
    void choosePicture();
    void caricaimmagine();
    void aggiornalv1();
    void aggiungi();      // shows or hides the search frame
    void aggiornaLVDOC(); // the search of the frame
    void addResult(int index);
    void selectLink(int index);
    void eliminaLink();
    void salva();
    void annulla();
    void stampaConAllegato();
    void showFullPage();

    QList<attachments::DocumentLink> links() const { return m_links; }
    DropArea *dropArea() const { return m_drop; }
    QLabel *preview() const { return m_preview; }
    QTreeWidget *linkList() const { return m_linkList; }
    QTreeWidget *results() const { return m_results; }
    QGroupBox *searchFrame() const { return m_frame; }
    QLineEdit *searchText() const { return m_text; }
    QComboBox *searchField() const { return m_field; }
    QSpinBox *yearField() const { return m_year; }
    QRadioButton *option(attachments::LinkKind kind) const;
    // The five buttons beside the link list, in their order on the window.
    enum class Button { Add, Delete, PrintWithAttachment, Save, Cancel };
    QPushButton *button(Button id) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList typedData() const;
    attachments::LinkKind chosenKind() const;
    void addLinkRow(const attachments::DocumentLink &link);
    void enableLinkButtons(bool enabled);
    void closeWindow();
    void error(const QString &text, const QString &title);

    WindowContext m_ctx;
    QPointer<AttachmentRegister> m_register;
    UnsavedEntry m_unsaved;
    QList<attachments::DocumentLink> m_links;
    QList<attachments::FoundDocument> m_found;
    DropArea *m_drop = nullptr;
    QLabel *m_preview = nullptr;
    QTreeWidget *m_linkList = nullptr;
    QGroupBox *m_frame = nullptr;
    QButtonGroup *m_options = nullptr;
    QComboBox *m_field = nullptr;
    QLineEdit *m_text = nullptr;
    QSpinBox *m_year = nullptr;
    QTreeWidget *m_results = nullptr;
    std::array<QPushButton *, 5> m_buttons{};
};

} // namespace brevano::ui
