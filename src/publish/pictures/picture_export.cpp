#include "publish/pictures/picture_export.h"

#include <map>
#include <mutex>
#include <new>

#include "drawing/text_measure.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_system_ops.h"
#include "model/formats/model_record.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"
#include "model/work/parallel_for.h"
#include "publish/pictures/model_pictures.h"
#include "publish/pictures/picture_plan.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kalvaro {
namespace {

constexpr const char* kSymbolEnding = ".symbol";

// Qt's picture writers build each picture in fresh buffers of megabytes (the SVG writer's
// whole text, twice). glibc hands such buffers back to the system when they are freed, and
// the next picture has every page of them faulted in again: a third of an SVG picture's
// time. Freed memory up to these sizes now stays in the process for the next picture.
void KeepFreedBuffers() {
#ifdef __GLIBC__
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
  });
#endif
}

// What became of one model; each drawing thread fills the outcomes of the models it took.
struct Outcome {
  std::vector<std::string> Written;
  std::optional<std::string> Fault;
  bool Done = false;
};

class PictureExport {
 public:
  PictureExport(const PublishSource& source, const PictureExportOptions& options,
                TaskProgress& progress)
      : source_(source),
        options_(options),
        progress_(progress),
        ending_(PictureEnding(options.Format)) {
    std::vector<std::string> endings{ending_};
    if (options.Symbols) endings.push_back(kSymbolEnding + ending_);
    plan_ = PlanPictures(source, endings);
    outcomes_.resize(plan_.size());
  }

  ExportResult Run() {
    MakeFolder(options_.Folder);
    KeepFreedBuffers();
    try {
      DrawModels();
    } catch (const TaskCancelled&) {
      // What was written before the cancel stays, and is told.
    }
    RemoveLeftovers();
    return Result();
  }

 private:
  static void MakeFolder(const std::filesystem::path& folder) {
    if (std::error_code error = FileSystem().MakeFolders(folder))
      throw FileError(PathToUtf8(folder), "cannot be made: " + ReasonOf(error));
  }

  // The folders of the tree inside the target folder, made one by one: a link planted
  // where a group's folder goes would take the pictures somewhere else, so nothing is written
  // through one. The target folder itself may be a link: the user named it.
  static void MakeFoldersInside(const std::filesystem::path& root,
                                const std::filesystem::path& relative) {
    std::filesystem::path folder = root;
    for (const std::filesystem::path& part : relative) {
      folder /= part;
      std::error_code error;
      const std::filesystem::file_type type = std::filesystem::symlink_status(folder, error).type();
      if (type == std::filesystem::file_type::directory) continue;
      if (type == std::filesystem::file_type::symlink)
        throw FileError(PathToUtf8(folder),
                        "is a link; no picture is written through a link inside the target "
                        "folder");
      MakeFolder(folder);
    }
  }

  // Fonts and their caches belong to the thread that draws with them (see text_output).
  void DrawModels() {
    ParallelFor(plan_.size(), options_.Threads, progress_, [this]() -> ParallelBody {
      return [this, measure = MakeTextMeasure(options_.TextDpi)](std::size_t k) {
        outcomes_[k] = DrawModel(plan_[k], measure);
        return Label(plan_[k]);
      };
    });
  }

  Outcome DrawModel(const ModelPictures& pictures, const TextMeasure& measure) const {
    Outcome outcome;
    outcome.Done = true;
    const LibraryChunk& file = source_.Library.Files[pictures.File];
    try {
      const ModelRecord model = ReadModelRecord(std::string(source_.Library.Content(file)),
                                                source_.Path + ": " + file.Name);
      const ModelPictureBytes bytes =
          DrawModelPictures(model, {file.Name, source_.Path}, options_, measure);
      for (const std::string& place : pictures.Places) {
        Write(place + ending_, bytes.Page, outcome);
        if (options_.Symbols) Write(place + kSymbolEnding + ending_, bytes.Symbol, outcome);
      }
    } catch (const Error& error) {
      outcome.Fault = error.what();
    } catch (const std::bad_alloc&) {
      outcome.Fault = source_.Path + ": " + file.Name + ": out of memory";
    }
    return outcome;
  }

  // Leftovers of a killed run are looked for once per folder at the end, not after each file.
  void Write(const std::string& name, std::string_view bytes, Outcome& outcome) const {
    const std::filesystem::path target = options_.Folder / PathFromUtf8(name);
    MakeFoldersInside(options_.Folder, PathFromUtf8(name).parent_path());
    WriteFileAtomically(target, bytes, WriteOptions{Durability::Cached, false});
    outcome.Written.push_back(name);
  }

  void RemoveLeftovers() const {
    std::map<std::filesystem::path, std::vector<std::filesystem::path>> byFolder;
    for (const Outcome& outcome : outcomes_) {
      for (const std::string& name : outcome.Written) {
        const std::filesystem::path target = options_.Folder / PathFromUtf8(name);
        byFolder[target.parent_path()].push_back(target.filename());
      }
    }
    for (const auto& [folder, names] : byFolder)
      kalvaro::RemoveLeftovers(folder, names);
  }

  std::string Label(const ModelPictures& pictures) const {
    const std::string& place = pictures.Places.front();
    const std::size_t slash = place.rfind('/');
    const std::string& name = source_.Library.Files[pictures.File].Name;
    return slash == std::string::npos ? name : place.substr(0, slash + 1) + name;
  }

  ExportResult Result() const {
    ExportResult result;
    result.Models = plan_.size();
    for (std::size_t k = 0; k < plan_.size(); ++k) {
      const Outcome& outcome = outcomes_[k];
      result.Cancelled = result.Cancelled || !outcome.Done;
      result.Written.insert(result.Written.end(), outcome.Written.begin(), outcome.Written.end());
      if (outcome.Fault) result.Faults.push_back(*outcome.Fault);
    }
    return result;
  }

  const PublishSource& source_;
  const PictureExportOptions& options_;
  TaskProgress& progress_;
  const std::string ending_;
  std::vector<ModelPictures> plan_;
  std::vector<Outcome> outcomes_;
};

}  // namespace

std::string PictureEnding(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return ".png";
    case PictureFormat::Svg:
      return ".svg";
    case PictureFormat::Pdf:
      return ".pdf";
  }
  return {};
}

ExportResult ExportPictures(const PublishSource& source, const PictureExportOptions& options,
                            TaskProgress& progress) {
  return PictureExport(source, options, progress).Run();
}

}  // namespace kalvaro
