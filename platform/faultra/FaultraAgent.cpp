#include "platform/faultra/FaultraAgent.h"

#include <exception>
#include <utility>

namespace {
struct State {
  bool initialized = false;
  std::string appId;
  FaultraAgent::LogCallbacks logCallbacks;
  FaultraAgent::ExtrasHandler extras;
  std::vector<FaultraAgent::Report> reports;
};
State& S() {
  static State state;
  return state;
}

void Keep(FaultraAgent::Report report) {
  State& s = S();
  report.appId = s.appId;
  if (s.extras) {
    // The handler is the game's (a script, often): a failing one costs the report its
    // extras, never the report.
    try {
      report.extras = s.extras();
    } catch (const std::exception& e) {
      report.extrasError = e.what();
    }
  }
  if (s.reports.size() >= FaultraAgent::kMaxReports) s.reports.erase(s.reports.begin());
  s.reports.push_back(std::move(report));
}
}  // namespace

bool FaultraAgent::InitWithAppId(const std::string& appId) {
  if (appId.empty()) return false;
  S().appId = appId;
  S().initialized = true;
  return true;
}

bool FaultraAgent::IsInitialized() { return S().initialized; }
const std::string& FaultraAgent::AppId() { return S().appId; }

void FaultraAgent::ReportException(const std::string& name, const std::string& reason,
                                   const std::string& stackTrace) {
  if (!S().initialized) return;
  Report r;
  r.kind = Report::Kind::Exception;
  r.type = Engine::LogType::Exception;
  r.name = name;
  r.message = reason;
  r.stackTrace = stackTrace;
  Keep(std::move(r));
}

void FaultraAgent::ReportLog(Engine::LogType type, const std::string& condition,
                             const std::string& stackTrace) {
  if (S().initialized) {
    Report r;
    r.kind = Report::Kind::Log;
    r.type = type;
    r.message = condition;
    r.stackTrace = stackTrace;
    Keep(std::move(r));
  }
  S().logCallbacks.Invoke(condition, stackTrace, type);
}

Engine::Action<>::Token FaultraAgent::RegisterLogCallback(LogCallbackDelegate callback) {
  if (!callback) return 0;
  return S().logCallbacks.Add(std::move(callback));
}

void FaultraAgent::RemoveLogCallback(Engine::Action<>::Token token) { S().logCallbacks.Remove(token); }

FaultraAgent::LogCallbacks& FaultraAgent::LogCallbackList() { return S().logCallbacks; }

void FaultraAgent::SetLogCallbackExtrasHandler(ExtrasHandler handler) { S().extras = std::move(handler); }

const std::vector<FaultraAgent::Report>& FaultraAgent::Reports() { return S().reports; }
void FaultraAgent::ClearReports() { S().reports.clear(); }

void FaultraAgent::Reset() {
  State& s = S();
  s.initialized = false;
  s.appId.clear();
  s.logCallbacks.Clear();
  s.extras = nullptr;
  s.reports.clear();
}
