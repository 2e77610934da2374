#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class PageView;
class QComboBox;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class Report;

// The preview of a book: maximised at 80 %, the first page shown at once while
// the rest is laid out in the background, each page painted when it is shown.
// It holds every page it has laid out, to go back and forth. From here the user
// prints or saves a PDF: from the pages held once all are laid out, otherwise
// from the book built again and painted a few pages at a time (`rebuild`), so
// that saving early does not first pile up the rest of the book.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    using Build = std::function<std::unique_ptr<Report>()>;
    explicit ReportPreview(std::unique_ptr<Report> report, QWidget *parent = nullptr, Build rebuild = {});
    ~ReportPreview() override;

    // Builds the book and shows its preview modally. A typed value that cannot be
    // used or a refused query is reported in a message box and nothing is shown.
    static void run(QWidget *parent, const Build &build);

    const Report &report() const { return *m_report; }
    int currentPage() const;
    void showPage(int index);
    // Lays out the rest of the book now (printing and saving need every page).
    void finishLayout();
    bool savePdf(const QString &fileName);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutMore();
    void updateStatus();
    void print();
    void saveAs();
    // Whether saving and printing paint a new build page by page.
    bool streams() const;

    std::unique_ptr<Report> m_report;
    Build m_rebuild;
    PageView *m_view;
    QScrollArea *m_scroll;
    QLabel *m_status;
    QComboBox *m_zoom;
    QTimer *m_timer;
    bool m_failed = false;
};
