#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tarvik {

class Document;
class FrameWindow;
class View;

// One document, one frame and one view, made by the factories under one resource id.
class DocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    using FrameFactory = std::function<std::unique_ptr<FrameWindow>()>;
    using ViewFactory = std::function<std::unique_ptr<View>()>;

    DocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~DocTemplate();

    int ResourceId() const { return m_resourceId; }
    Document* GetDocument() const { return m_document.get(); }
    FrameWindow* GetFrame() const { return m_frame.get(); }

    // A new untitled document for an empty path, else that file (UTF-8). The document, then on
    // first use the frame and its view, are made here. Failure is reported to the user; null then.
    Document* OpenDocumentFile(std::string const& path);

private:
    // The file read into the document, or the user told why not (the path as the system writes
    // it); the document named after its file, or made new and untitled for an empty path.
    bool ReadDocument(std::string const& path);
    bool NameDocument(std::string const& path);
    // The frame and its view made and joined to the document; the frame shown with it.
    bool CreateFrame();
    void ShowDocument();

    int m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<FrameWindow> m_frame;
};

}
