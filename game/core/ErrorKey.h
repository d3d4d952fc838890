#pragma once
// Preference keys of the last failure the error sink recorded.
class ErrorKey {
public:
    static constexpr const char* _Errors_LastError = "_Errors_LastError";
    static constexpr const char* _Errors_LastDate = "_Errors_LastDate";
};
