// One save on its way at a time. A save asked for meanwhile waits until the running one has
// ended, and all that asked meanwhile go as one: `send` reads the object as it stands at the
// moment it is sent, so an older object can never arrive after a newer one, and a failed send
// leaves nothing stale behind for the next.
export function createSaveQueue(send: () => Promise<unknown>): () => void {
  let sending = false;
  let again = false;
  const run = () => {
    sending = true;
    send()
      .catch(() => undefined)
      .finally(() => {
        sending = false;
        if (again) {
          again = false;
          run();
        }
      });
  };
  return () => {
    if (sending) again = true;
    else run();
  };
}
