#pragma once
// DDTgest: one DDT or quote with its lines and totals.
#include "documents/documenteditor.h"
#include "documents/documentline.h"
#include "ui/shell/WindowContext.h"

#include <QDate>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class LineEntryWindow;

class DocumentEditor : public QWidget {
    Q_OBJECT
public:
    // What the register passes when it opens a document.
    struct Opening {
        QString numero;
        QDate data;
        QString cliente;
        qint64 idCliente = 0;
        qint64 idVettore = 0;
        QString note;
        qint64 idFattura = 0;
        qint64 annoFattura = 0;
    };

    explicit DocumentEditor(const WindowContext &ctx, QWidget *parent = nullptr);

    void open(const Opening &opening, bool withQuotes);
    // Reloads the lines of the document, scrolled to the last one.
    void aggiorna();
    void aggiornaPrev();

    LineEntryWindow *inserisci();
    LineEntryWindow *modifica();
    void elimina();
    // "Stampa": the quote print for a "P-" number, the DDT print otherwise;
    // both end in the preview, whose "Chiudi" reloads the lines.
    void stampa();
    void stampabolla();
    void stampapreventivo();
    void showQuoteImport();
    void importSelectedQuote();
    void selectLine(int index);

    const Opening &document() const { return m_doc; }
    const QList<documents::DocumentLine> &lines() const { return m_lines; }
    QTreeWidget *lineList() const { return m_list; }
    QTreeWidget *quoteList() const { return m_quotes; }
    QLineEdit *quoteSearchField() const { return m_quoteSearch; }
    QString totalText(const QString &caption) const;
    // "Inserisci", "Modifica", "Elimina", "Stampa", "Importa preventivi".
    enum class Button { Insert, Change, Delete, Print, Import };
    QPushButton *button(Button id) const;

signals:
    // A line was saved or deleted, or a quote imported.
    void linesChanged();

private:
    void linesWritten();
    void printOpenDocument();

    WindowContext m_ctx;
    Opening m_doc;
    QList<documents::DocumentLine> m_lines;
    QString m_linesError; // the lines could not be read: nothing is printed
    QList<documents::ImportableQuote> m_quoteRows;

    QLineEdit *m_numero = nullptr;
    QLineEdit *m_data = nullptr;
    QLineEdit *m_cliente = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_totals[5] = {};
    QPushButton *m_insert = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_import = nullptr;
    QGroupBox *m_importFrame = nullptr;
    QTreeWidget *m_quotes = nullptr;
    QLineEdit *m_quoteSearch = nullptr;
};

} // namespace brevano::ui
