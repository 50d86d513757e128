// The libcups functions the CUPS sink calls, as one list: the library
// interface declares and looks up each of them, and the tests' stand-in
// library defines them. Nothing else of libcups is used.
#pragma once

#define OVENCRAFT_CUPS_FUNCTIONS(X) \
  X(cupsSetServer)                  \
  X(cupsServer)                     \
  X(cupsEncryption)                 \
  X(cupsUser)                       \
  X(ippPort)                        \
  X(httpConnect2)                   \
  X(httpSetTimeout)                 \
  X(httpError)                      \
  X(httpClose)                      \
  X(httpAssembleURIf)               \
  X(cupsLastError)                  \
  X(cupsGetDests2)                  \
  X(cupsGetDest)                    \
  X(cupsFreeDests)                  \
  X(cupsGetOption)                  \
  X(cupsAddOption)                  \
  X(cupsFreeOptions)                \
  X(cupsEncodeOptions2)             \
  X(ippNewRequest)                  \
  X(ippAddString)                   \
  X(ippFindAttribute)               \
  X(ippGetInteger)                  \
  X(ippGetCollection)               \
  X(ippDelete)                      \
  X(ippLength)                      \
  X(cupsDoRequest)                  \
  X(cupsSendRequest)                \
  X(cupsWriteRequestData)           \
  X(cupsGetResponse)
