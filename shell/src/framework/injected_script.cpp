/*
 * Builds the page-side IPC bootstrap as one JavaScript text, with the process secret spliced in as
 * a single-quoted string literal between two raw-string halves.
 */
#include "framework/injected_script.hpp"

namespace fw {

std::string injected_script(std::string_view secret) {
    std::string script = R"JS((() => {
  'use strict';
  const secret = ')JS";
    // The secret is not escaped: a quote or backslash in it would break the literal, which the hex
    // text from IpcSecret::generate does not contain.
    script += secret;  // hex digits only
    // The script leaves an existing window.__FOTIVELA_IPC__ alone and stops when the ipc message
    // handler is absent. invoke sends the secret followed by {cmd, args} as JSON, with args
    // defaulting to {}, and parses a string answer back, giving null for any other answer.
    script += R"JS(';
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ipc;
  if (!channel || Object.prototype.hasOwnProperty.call(window, '__FOTIVELA_IPC__')) return;
  // Bound now, before any script of the page runs: the text with the secret goes straight to the
  // handler's own function, past anything a page script later puts on the handler, its
  // prototype or Function.prototype. Nothing else that invoke looks up at call time sees it.
  const post = channel.postMessage.bind(channel);
  const callbacks = new Map();
  let nextCallback = 1;
  const asError = (reason) =>
    reason instanceof Error ? reason : new Error(reason && reason.message !== undefined ? String(reason.message) : String(reason));
  const ipc = Object.freeze({
    invoke(cmd, args) {
      let text;
      try {
        text = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
      } catch (error) {
        return Promise.reject(asError(error));
      }
      return post(secret + text).then(
        (answer) => (typeof answer === 'string' ? JSON.parse(answer) : null),
        (reason) => { throw asError(reason); });
    },
    registerCallback(fn) {
      const id = nextCallback++;
      callbacks.set(id, fn);
      return id;
    },
    unregisterCallback(id) {
      callbacks.delete(id);
    },
    dispatch(message) {
      const fn = message && callbacks.get(message.callback);
      if (typeof fn === 'function') fn(message.payload);
    },
  });
  Object.defineProperty(window, '__FOTIVELA_IPC__', {
    value: ipc, enumerable: false, writable: false, configurable: false,
  });
})();
)JS";
    return script;
}

}  // namespace fw
