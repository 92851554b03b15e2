// Reading a social request's "data" into a feature record, and the start request most social
// models share. Include only from .cpp files (it pulls in the whole JSON library).
//
//   StartWithRecord<HVData_Invite>(*this, {.url = FrameConst::ServerHost() + "/api/invitation",
//                                          .body = PagedBody("pageNo", 1, "pageSize", 10)},
//                                  true, success, fail);
#pragma once
#include <nlohmann/json.hpp>
#include <utility>

#include "sdk/core/feature_table.h"
#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"
#include "sdk/social/framework/extends_request.h"
#include "sdk/social/framework/extends_view_model.h"

namespace sdk::social {

/// Sends the request and reads a code-0 "data" into R with `reader` (bool(data, R&, std::string*
/// error)). An answer it cannot read fails with the reason (and an error line naming `what`), like
/// a refused request.
template <class R, class Reader>
void RequestRead(ExtendsRequest request, const std::string& what, Reader reader,
                 std::function<void(R&& record)> success, FailText fail) {
    // Built first: an argument list that also moves `fail` may run that move before this copy.
    auto read = [what, reader = std::move(reader), success = std::move(success),
                 fail](const nlohmann::json& data) {
        R record;
        std::string error;
        if (!reader(data, record, &error)) {
            SdkLog::Error(what + " data unreadable: " + error);
            if (fail) fail(error);
            return;
        }
        if (success) success(std::move(record));
    };
    SendExtendsRequest(std::move(request), std::move(read), std::move(fail));
}

/// RequestRead of a "data" object as the record R.
template <class R>
void RequestRecord(ExtendsRequest request, const std::string& what, std::function<void(R&& record)> success,
                   FailText fail) {
    RequestRead<R>(
        std::move(request), what,
        [](const nlohmann::json& data, R& record, std::string* error) {
            return JsonObjectToRecord(data, record, error);
        },
        std::move(success), std::move(fail));
}

/// The start request of a model whose view shows one record R: stores the caller's callbacks,
/// shows the loading overlay when `loading`, sends the request; on success commonData = the record,
/// loading hidden, ShowView(), ReqSuccessCallback(); on failure loading hidden, Fail(msg or error),
/// ReqFailCallback(). `onFail` (may be empty) runs first on failure with the text (for a log line).
template <class R>
void StartWithRecord(ViewModelBase& model, ExtendsRequest request, bool loading, VoidCallback success,
                     VoidCallback fail, TextCallback onFail = {}) {
    model.SetReqCallBack(std::move(success), std::move(fail));
    if (loading) model.ShowLoading();
    ViewModelBase* m = &model;
    RequestRecord<R>(
        std::move(request), ExtendsSceneTypeName(model.sceneType),
        [m, loading](R&& record) {
            m->commonData = std::move(record);
            if (loading) m->HideLoading();
            m->ShowView();
            m->ReqSuccessCallback();
        },
        [m, loading, onFail = std::move(onFail)](const std::string& error) {
            if (loading) m->HideLoading();
            if (onFail) onFail(error);
            m->Fail(error);
            m->ReqFailCallback();
        });
}

}  // namespace sdk::social
