import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { WebApp } from './frame/WebApp';
import './styles.css';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <WebApp />
  </StrictMode>,
);
