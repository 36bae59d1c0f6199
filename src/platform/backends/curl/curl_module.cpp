// The network module's entry point.
#include "platform/backends/curl/curl_http.h"
#include "platform/backends/module_entry.h"

// Exports an unmangled C symbol that builds the HTTP client; the three pointers are dereferenced,
// so none may be null, and the caller receives a raw allocation.
extern "C" __attribute__((visibility("default"))) lm::HttpClient* lm_module_make_http(lm::EventQueue* queue,
                                                                                      lm::EventSink* sink,
                                                                                      const lm::HttpLimits* limits) {
  return new lm::CurlHttp(*queue, *sink, *limits);
}
