// For the tests of the live connection: a stand-in for the WebSocket class that keeps every
// socket made, so that a test can hand it messages and close it as the backend would.
export class TestSocket {
  static made: TestSocket[] = [];
  onopen: (() => void) | null = null;
  onmessage: ((message: { data: unknown }) => void) | null = null;
  onclose: (() => void) | null = null;
  closed = false;

  constructor(readonly url: string) {
    TestSocket.made.push(this);
  }

  static get last(): TestSocket {
    const socket = TestSocket.made.at(-1);
    if (socket === undefined) throw new Error('no socket was made');
    return socket;
  }

  // The backend answers the upgrade.
  accept() {
    this.onopen?.();
  }

  // Text frames: a text as it is, anything else as its JSON text.
  receive(...frames: unknown[]) {
    for (const frame of frames) this.onmessage?.({ data: typeof frame === 'string' ? frame : JSON.stringify(frame) });
  }

  // A binary frame, whose data is no text.
  receiveBinary(data: ArrayBuffer | Blob) {
    this.onmessage?.({ data });
  }

  close() {
    this.closed = true;
  }

  // A close by the backend.
  drop() {
    this.onclose?.();
  }
}
