// A test page that exposes the backend client and the bridges to the browser tests, and can
// show every shared control for the screenshots.
import * as api from '../../../src/api';
// not exported beyond api/: the tests read the address base and make job ids of their own
import { apiBase } from '../../../src/api/env';
import { readJobId } from '../../../src/api/jobs';
import '../../../src/styles.css';
import { Gallery } from './Gallery';
import { createRoot } from 'react-dom/client';

declare global {
  interface Window {
    probe: typeof api & { apiBase: string; readJobId: typeof readJobId; renderGallery: () => void };
  }
}

window.probe = {
  ...api,
  apiBase,
  readJobId,
  renderGallery: () => createRoot(document.getElementById('root')!).render(<Gallery />),
};
