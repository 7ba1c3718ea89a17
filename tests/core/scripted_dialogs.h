/*
 * Stands in for the file dialogs without opening a window. Each override copies its request to the
 * end of that kind's vector, then takes the front answer of that kind's deque through next().
 * Tests queue answers before running the code that asks, and afterwards read the requests, which
 * stay in call order. The kinds share no queue, so an answer queued for one dialog cannot be used
 * up by another.
 */
#pragma once
// File dialogs that answer from a script: every kind of the program's file
// dialogs, each with its queue of answers (cancel when it runs out).

#include "core/documents/file_dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

/// File dialogs that answer from a script and record what they were asked.
class ScriptedDialogs : public sora::FileDialogs {
public:
    std::optional<QString> openFile(const sora::FileDialogRequest &request) override
    {
        openRequests.push_back(request);
        return next(openAnswers);
    }
    std::optional<QString> saveFile(const sora::FileDialogRequest &request) override
    {
        saveRequests.push_back(request);
        return next(saveAnswers);
    }
    std::optional<sora::SaveModelDialogChoice> saveModel(const sora::SaveModelDialogRequest &request) override
    {
        modelRequests.push_back(request);
        return next(modelAnswers);
    }
    std::optional<sora::DxfOpenDialogChoice> openDxf(const QString &title, const QString &folder,
                                                      const sora::DxfImportOptions &initial) override
    {
        // The three arguments are bundled into one record, copied so that it outlives the call.
        dxfRequests.push_back({title, folder, initial});
        return next(dxfAnswers);
    }
    std::optional<sora::ImageSaveDialogChoice> saveImage(const sora::ImageSaveDialogRequest &request) override
    {
        imageRequests.push_back(request);
        // Runs after the request is recorded and before an answer is taken, so the callback can
        // still queue the answer for this very request.
        if (onImageRequest)
            onImageRequest(request);
        return next(imageAnswers);
    }
    std::optional<sora::RenderFileDialogChoice> saveRenderFile(const sora::RenderFileDialogRequest &request) override
    {
        renderFileRequests.push_back(request);
        return next(renderFileAnswers);
    }

    std::optional<sora::MovieSaveDialogChoice> saveMovie(const sora::MovieSaveDialogRequest &request) override
    {
        movieRequests.push_back(request);
        return next(movieAnswers);
    }

    /// A Save As choice of `path` with `comment`.
    void chooseModel(const QString &path, const QString &comment = QString())
    {
        // Appended, so several calls answer successive dialogs in the order they were made.
        modelAnswers.push_back(sora::SaveModelDialogChoice{path, comment});
    }
    // Queues an explicit cancel, needed when a later dialog in the same script is to be answered;
    // an empty queue can cancel only at the end.
    void cancelModel() { modelAnswers.push_back(std::nullopt); }

    struct DxfRequest {
        QString title, folder;
        sora::DxfImportOptions initial;
    };
    // Nothing here clears the request vectors, so their sizes count the calls since construction.
    std::vector<sora::FileDialogRequest> openRequests, saveRequests;
    std::vector<sora::SaveModelDialogRequest> modelRequests;
    std::vector<DxfRequest> dxfRequests;
    std::vector<sora::ImageSaveDialogRequest> imageRequests;
    std::vector<sora::RenderFileDialogRequest> renderFileRequests;
    std::vector<sora::MovieSaveDialogRequest> movieRequests;
    // An empty optional in a queue is a scripted cancel and uses up one turn.
    std::deque<std::optional<QString>> openAnswers, saveAnswers;
    std::deque<std::optional<sora::SaveModelDialogChoice>> modelAnswers;
    std::deque<std::optional<sora::DxfOpenDialogChoice>> dxfAnswers;
    std::deque<std::optional<sora::ImageSaveDialogChoice>> imageAnswers;
    std::deque<std::optional<sora::RenderFileDialogChoice>> renderFileAnswers;
    std::deque<std::optional<sora::MovieSaveDialogChoice>> movieAnswers;
    /// Called with each image request while the dialog is asked.
    std::function<void(const sora::ImageSaveDialogRequest &)> onImageRequest;

private:
    // Takes the queue by reference so that the pop shortens the member itself. With a cancel and
    // then one path queued, the first call returns nothing, the second the path, and further calls
    // nothing again.
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>> &answers)
    {
        if (answers.empty())
            return std::nullopt; // an unscripted dialog is cancelled
        // Copied before the pop, which destroys the front element.
        std::optional<T> a = answers.front();
        answers.pop_front();
        return a;
    }
};
